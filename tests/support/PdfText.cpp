/*
 * Reads the texts of a PDF back as strings, page by page. PdfPageTexts splits the file into
 * numbered objects and picks out the pages; PageTexts follows each page's references to its fonts
 * and its content, and turns glyph codes into characters with the map each font carries. It
 * matches patterns instead of parsing the whole format: only references of generation 0 and
 * strings in hexadecimal are followed, and what is not found gives no text rather than an error.
 */
#include "PdfText.h"

#include <map>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>

namespace {

struct TPdfObject {
    QByteArray Dict;
    QByteArray Stream; // inflated where it was compressed
};

using TObjects = std::map<int, TPdfObject>;

QByteArray Inflate(const QByteArray& data) {
    // qUncompress takes zlib data after its expected size; the size only starts its buffer.
    QByteArray sized(4, '\0');
    const quint32 guess = static_cast<quint32>(data.size()) * 20 + 1024;
    // The size goes in front as four bytes, highest first: 100 bytes of data give a guess of 3024,
    // written 00 00 0B D0.
    for (int i = 0; i < 4; ++i)
        sized[i] = static_cast<char>((guess >> (24 - 8 * i)) & 0xFF);
    return qUncompress(sized + data);
}

TObjects ReadObjects(const QByteArray& pdf) {
    TObjects objects;
    static const QRegularExpression Start(QStringLiteral("(\\d+) 0 obj"));
    // Latin-1 keeps every byte at its place.
    const QString text = QString::fromLatin1(pdf);
    qsizetype at = 0;
    for (;;) {
        const QRegularExpressionMatch m = Start.match(text, at);
        if (!m.hasMatch()) break;
        const qsizetype begin = m.capturedEnd();
        const qsizetype end = pdf.indexOf("endobj", begin);
        if (end < 0) break;
        QByteArray body = pdf.mid(begin, end - begin);
        TPdfObject object;
        const qsizetype stream = body.indexOf("stream");
        // The second test makes sure the word found is the opening one and not the tail of
        // "endstream", which starts three bytes earlier.
        if (stream >= 0 && body.indexOf("endstream") > stream) {
            object.Dict = body.left(stream);
            // Skips the six letters of the keyword and then its line end, which is not part of the
            // data and would spoil the start of a compressed stream.
            qsizetype from = stream + 6;
            if (body.mid(from, 2) == "\r\n")
                from += 2;
            else if (body.mid(from, 1) == "\n")
                ++from;
            // The last "endstream" is taken, so the same word inside the data does not cut it
            // short.
            QByteArray data = body.mid(from, body.lastIndexOf("endstream") - from);
            object.Stream = object.Dict.contains("/FlateDecode") ? Inflate(data) : data;
        } else {
            object.Dict = body;
        }
        // A number met again replaces the earlier object.
        objects[m.captured(1).toInt()] = object;
        // Going on from the object's end keeps digits inside its body from being taken for the
        // start of another object.
        at = end;
    }
    return objects;
}

// The object a key of a dictionary refers to ("/Key 12 0 R"); -1 when none.
int Reference(const QByteArray& dict, const char* key) {
    // Blanks and the number must follow the key directly: "/Contents 12 0 R" gives 12, while the
    // array form "/Contents [12 0 R]" gives -1.
    const QRegularExpression ref(QStringLiteral("%1\\s+(\\d+) 0 R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = ref.match(QString::fromLatin1(dict));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The characters of each glyph code of a font, from its ToUnicode map.
std::map<int, QString> GlyphMap(const QByteArray& cmap) {
    std::map<int, QString> glyphs;
    // Each four digits are one UTF-16 unit, so a glyph can stand for several characters: 00660069
    // gives "fi". Fewer than four digits left over are ignored.
    const auto text = [](const QString& hex) {
        QString out;
        for (qsizetype i = 0; i + 4 <= hex.size(); i += 4)
            out += QChar(static_cast<char16_t>(hex.mid(i, 4).toUInt(nullptr, 16)));
        return out;
    };
    const QString map = QString::fromLatin1(cmap);
    static const QRegularExpression Range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression Hex(QStringLiteral("<([0-9A-Fa-f]+)>"));
    // Cutting at the part that "beginbfchar" and "beginbfrange" share leaves "char" or "range" at
    // the head of each block; the piece before the first block is dropped.
    for (const QString& block : map.split(QStringLiteral("beginbf")).mid(1)) {
        const QString body = block.section(QStringLiteral("endbf"), 0, 0);
        if (block.startsWith(QStringLiteral("range"))) {
            auto it = Range.globalMatch(body);
            while (it.hasNext()) {
                const QRegularExpressionMatch m = it.next();
                const int low = m.captured(1).toInt(nullptr, 16);
                const int high = m.captured(2).toInt(nullptr, 16);
                const QString target = m.captured(3);
                if (target.startsWith(QLatin1Char('['))) {
                    auto each = Hex.globalMatch(target);
                    // In the array form each code has a target of its own; the loop ends with the
                    // shorter of the range and the array.
                    for (int code = low; code <= high && each.hasNext(); ++code)
                        glyphs[code] = text(each.next().captured(1));
                } else {
                    // A single target counts up with the code: <0003> <0005> <0041> maps 3, 4 and
                    // 5 to A, B and C.
                    const int first = target.mid(1, target.size() - 2).toInt(nullptr, 16);
                    for (int code = low; code <= high; ++code)
                        glyphs[code] = QChar(static_cast<char16_t>(first + code - low));
                }
            }
        } else {
            // The other blocks hold pairs of code and target; a code without a target is dropped.
            auto it = Hex.globalMatch(body);
            while (it.hasNext()) {
                const int code = it.next().captured(1).toInt(nullptr, 16);
                if (it.hasNext()) glyphs[code] = text(it.next().captured(1));
            }
        }
    }
    return glyphs;
}

QStringList PageTexts(const TObjects& objects, const TPdfObject& page) {
    // An unknown number, including the -1 from Reference, gives an empty object, so the lookups
    // below need no checks of their own.
    const auto find = [&objects](int id) {
        const auto it = objects.find(id);
        return it == objects.end() ? TPdfObject() : it->second;
    };
    // The page's fonts by their names.
    std::map<QString, std::map<int, QString>> fonts;
    const QString resources = QString::fromLatin1(find(Reference(page.Dict, "/Resources")).Dict);
    static const QRegularExpression FontRef(QStringLiteral("/(F\\d+)\\s+(\\d+) 0 R"));
    auto it = FontRef.globalMatch(resources);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const TPdfObject font = find(m.captured(2).toInt());
        fonts[m.captured(1)] = GlyphMap(find(Reference(font.Dict, "/ToUnicode")).Stream);
    }
    QStringList texts;
    const QString content = QString::fromLatin1(find(Reference(page.Dict, "/Contents")).Stream);
    // A font choice fills the first group and a string the second, which is how the loop tells
    // them apart. Other operators are passed over, so all strings between BT and ET join into one
    // text.
    static const QRegularExpression Token(
        QStringLiteral("\\bBT\\b|\\bET\\b|/(F\\d+)\\s+[-0-9.]+\\s+Tf|<([0-9A-Fa-f]*)>"));
    // Kept from one text block to the next, since a font stays chosen until another Tf.
    const std::map<int, QString>* font = nullptr;
    QString text;
    bool inText = false;
    auto tokens = Token.globalMatch(content);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch m = tokens.next();
        const QString token = m.captured(0);
        if (token == QLatin1String("BT")) {
            inText = true;
            text.clear();
        } else if (token == QLatin1String("ET")) {
            if (inText && !text.isEmpty()) texts << text;
            inText = false;
        } else if (!m.captured(1).isEmpty()) {
            const auto found = fonts.find(m.captured(1));
            font = found == fonts.end() ? nullptr : &found->second;
        } else if (inText && font) {
            const QString hex = m.captured(2);
            // Codes are two bytes each: 00030004 holds the codes 3 and 4. A code the font's map
            // lacks is skipped.
            for (qsizetype i = 0; i + 4 <= hex.size(); i += 4) {
                const auto glyph = font->find(hex.mid(i, 4).toInt(nullptr, 16));
                // Qt maps the blank's glyph to a tab.
                if (glyph != font->end())
                    text += glyph->second == QLatin1String("\t") ? QStringLiteral(" ")
                                                                 : glyph->second;
            }
        }
    }
    return texts;
}

} // namespace

QList<QStringList> PdfPageTexts(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    const TObjects objects = ReadObjects(file.readAll());
    QList<QStringList> pages;
    // The last character class keeps out "/Type /Pages", the nodes that group pages.
    static const QRegularExpression PageType(QStringLiteral("/Type\\s*/Page[^s]"));
    // The map is sorted by object number, so the pages come in that order, not in that of the page
    // tree.
    for (const auto& [id, object] : objects)
        if (PageType.match(QString::fromLatin1(object.Dict)).hasMatch())
            pages << PageTexts(objects, object);
    return pages;
}
