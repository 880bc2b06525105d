#pragma once

// A service the core calls out to and another layer installs: the program at start-up, a test
// its double. The installed one answers; until one is installed, and after nullptr is
// installed, a default instance of TDefault does.
template <class TService, class TDefault = TService> class TInstalledService {
public:
    void Install(TService* service) { installed = service; }
    TService& Get() { return installed ? *installed : fallback; }

private:
    TDefault fallback;
    TService* installed = nullptr;
};
