#include "DownloadServers.h"

#include <chrono>
#include <thread>

#include <httplib.h>

#include "Fixtures.h"
#include "InternetDownloadDialog.h"
#include "ModalDialogs.h"

const char* const SiteUser = "ann";
const char* const SitePassword = "s3cret";

namespace {

// A type of answer the server does not compress.
const char* const Uncompressed = "application/octet-stream";
const char* const GoodAuthorization = "Basic YW5uOnMzY3JldA=="; // ann:s3cret

bool IsBad(const std::string& name) {
    return name.rfind("bad", 0) == 0;
}

void Serve(const std::string& folder, const std::string& name, httplib::Response& response) {
    if (!FixtureExists(folder + "/" + name)) {
        response.status = 404;
        return;
    }
    response.set_content(ReadFixture(folder + "/" + name), "text/plain");
}

bool Authorized(const httplib::Request& request, httplib::Response& response) {
    if (request.get_header_value("Authorization") == GoodAuthorization) return true;
    response.status = 401;
    response.set_header("WWW-Authenticate", "Basic realm=\"prices\"");
    response.set_content("denied", "text/plain");
    return false;
}

} // namespace

void CloseDownloadWindowWhenEnded() {
    WhenModal<TRasDownDlg>([](TRasDownDlg* window) {
        if (window->HasEnded()) return window->reject();
        QObject::connect(
            window, &TRunWindow::RunFinished, window, [window] { window->reject(); },
            Qt::QueuedConnection);
    });
}

TDownloadServers::TDownloadServers(std::string servedFolder) : served_(std::move(servedFolder)) {
    AddSiteRoutes();
    AddOtherRoutes();
    AddProxyRoutes();
    Site.Start();
    Other.Start();
    Proxy.Start();
}

void TDownloadServers::AddSiteRoutes() {
    httplib::Server& s = Site.Server();
    const std::string folder = served_;
    s.Get("/files/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        Serve(folder, q.matches[1], r);
    });
    s.Get("/secure/login", [](const httplib::Request& q, httplib::Response& r) {
        if (Authorized(q, r)) r.set_content("welcome", "text/plain");
    });
    s.Get("/secure/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (Authorized(q, r)) Serve(folder, q.matches[1], r);
    });
    s.Get("/missing/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (IsBad(q.matches[1]))
            r.status = 404;
        else
            Serve(folder, q.matches[1], r);
    });
    s.Get("/broken/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (IsBad(q.matches[1]))
            r.status = 500;
        else
            Serve(folder, q.matches[1], r);
    });
    // The answer announces more bytes than it sends, then the connection drops.
    s.Get("/cut/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_content_provider(1000, "text/plain",
                               [](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;
                                   sink.write(std::string(400, 'x').data(), 400);
                                   return true;
                               });
    });
    // The answer starts, then nothing more comes.
    s.Get("/stall/(.*)", [this, folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_content_provider(1000, "text/plain",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset > 0) {
                                       Site.Stall();
                                       return false;
                                   }
                                   sink.write("partial", 7);
                                   return true;
                               });
    });
    // The answer comes a byte at a time: it never stalls, and takes longer than a run waits for
    // it (ten seconds, so that a run that waits still ends).
    s.Get("/drip/(.*)", [](const httplib::Request&, httplib::Response& r) {
        r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
            if (offset >= 100) {
                sink.done();
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            return sink.write("1", 1);
        });
    });
    // The answer never ends. (Sent as it is: a compressed stream of one letter repeated would
    // come in few, late blocks.)
    s.Get("/endless/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_chunked_content_provider(Uncompressed, [](size_t, httplib::DataSink& sink) {
            const std::string block(64 * 1024, 'x');
            return sink.write(block.data(), block.size());
        });
    });
    // The answer announces more than any file can hold.
    s.Get("/huge/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_content_provider(size_t{10} << 30, "text/plain",
                               [](size_t, size_t, httplib::DataSink& sink) {
                                   const std::string block(64 * 1024, 'x');
                                   return sink.write(block.data(), block.size());
                               });
    });
    // The answer's headers come, then nothing.
    s.Get("/silent/(.*)", [this, folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_content_provider(1000, "text/plain", [this](size_t, size_t, httplib::DataSink&) {
            Site.Stall();
            return false;
        });
    });
    // Redirects without end.
    s.Get("/loop/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_redirect(q.path);
    });
    // A chain of distinct addresses, each redirecting to the next: five hops for a good name,
    // one more than a request follows for a bad one.
    s.Get("/hops/(\\d+)/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        const std::string name = q.matches[2];
        const int hop = std::stoi(q.matches[1]);
        if (hop == (IsBad(name) ? 6 : 5)) return Serve(folder, name, r);
        r.set_redirect("/hops/" + std::to_string(hop + 1) + "/" + name);
    });
    // A redirect to a file of the computer itself.
    s.Get("/local/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (!IsBad(q.matches[1])) return Serve(folder, q.matches[1], r);
        r.set_redirect("file://" + folder + "/" + std::string(q.matches[1]));
    });
    const std::string other = Other.Url();
    s.Get("/moved/(.*)", [other](const httplib::Request& q, httplib::Response& r) {
        r.set_redirect(other + (IsBad(q.matches[1]) ? "/secure/" : "/files/") +
                       std::string(q.matches[1]));
    });
}

void TDownloadServers::AddOtherRoutes() {
    httplib::Server& s = Other.Server();
    const std::string folder = served_;
    s.Get("/files/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        Serve(folder, q.matches[1], r);
        r.body = "moved " + r.body;
    });
    s.Get("/secure/(.*)", [folder](const httplib::Request& q, httplib::Response& r) {
        if (Authorized(q, r)) Serve(folder, q.matches[1], r);
    });
}

// A proxy answers absolute addresses itself, naming what it was asked for.
void TDownloadServers::AddProxyRoutes() {
    Proxy.Server().Get("(.*)", [](const httplib::Request& q, httplib::Response& r) {
        r.set_content("via proxy " + q.target, "text/plain");
    });
}
