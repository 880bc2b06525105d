#pragma once

// The servers of the download tests: the data source's site with its folder of price files,
// a login, and routes that fail each way a download can fail; a second site that redirects
// lead to; and a proxy. Names beginning "bad" fail on the failing routes; other names are
// served from the folder.

#include <string>

#include "TestHttpServer.h"

// Closes the next download window once its run has ended, as the user does after reading the
// log (a run that fails leaves the window open).
void CloseDownloadWindowWhenEnded();

// The user name and password the sites accept.
extern const char* const SiteUser;
extern const char* const SitePassword;

class TDownloadServers {
public:
    explicit TDownloadServers(std::string servedFolder);

    TTestHttpServer Site;
    TTestHttpServer Other;
    TTestHttpServer Proxy;

private:
    void AddSiteRoutes();
    void AddOtherRoutes();
    void AddProxyRoutes();

    std::string served_;
};
