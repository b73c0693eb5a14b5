// Where the maker's services are and how the suite shows itself to them: [Online] of the program ini, written by the
// installation. A service without a host is never called.
#pragma once

#include <filesystem>
#include <string>

struct OnlineSettings {
    std::string updateHost;  // "host" or "host:port"
    std::string updateMailbox;
    std::string productNumber;
    std::string productText;
    std::string maintenanceHost;
    int maintenanceModulus = 0;        // shared with the service; the check value needs a positive one
    std::string maintenancePublisher;  // the publisher's Ed25519 public key, Base64

    static OnlineSettings Read(const std::filesystem::path& programIni);
};
