#pragma once

// The picture of a bar and pie chart window: the bar chart or the pie chart (flat or 3D) with
// the table of names and shares beside it and a title band above, drawn off screen into one
// image and shown by copying it. It prints the picture and saves it as a picture file.

#include <string>

#include <QImage>
#include <QPainter>
#include <QWidget>

struct TPieBarData;

// Where the parts of the picture stand, from the panel's size and font.
struct TPieScreenLayout {
    int Width = 0;
    int Height = 0;
    int TitleHeight = 0;
    int ChartWidth = 0; // the bar or pie stands left of it, the table right of it
};

class TPieScreenData : public QWidget {
    Q_OBJECT
public:
    explicit TPieScreenData(QWidget* parent = nullptr);

    // The figures drawn; owned by the window.
    void SetData(const TPieBarData* data) { data_ = data; }
    void SetBarMode(bool bar);
    void SetCentred(bool centred);
    void Set3D(bool on);
    bool BarMode() const { return bar_; }
    bool Centred() const { return centred_; }
    bool Is3D() const { return threeD_; }

    // The image takes the panel's size and the font its width asks for.
    void LayOut();
    // Draws everything into the image and shows it.
    void Refresh();
    // The table's first row (from 1); the table is drawn again.
    void SetFirstRow(int row);
    int FirstRow() const { return firstRow_; }
    // The rows the table shows at once, for the window's scroll bar.
    int TableVisibleRows() const;
    // The picture as it stands, for tests and printing.
    const QImage& Picture() const { return image_; }
    // Draws the picture in colour or black and white into an image of the panel's size.
    QImage DrawPicture(bool monochrome) const;

    // An empty name prints the copies, a name saves the picture in the kind its extension
    // names (PictureFileBytes); 0 when done.
    int PrintOrSave(const std::string& fileName, int copies);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int Print(int copies);
    void DrawTable(QPainter& painter) const;

    const TPieBarData* data_ = nullptr;
    QImage image_;
    TPieScreenLayout layout_;
    QFont font_;
    bool bar_ = true;
    bool centred_ = false;
    bool threeD_ = true;
    int firstRow_ = 1;
};

// The picture's font size in points for a panel width: width / 96 + 4 up to 9, at least 5.
int PieFontPoints(int width);
