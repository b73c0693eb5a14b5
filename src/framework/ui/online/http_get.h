// A plain GET to a service of the maker, bounded in time and size, for the online services.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct HttpGetRequest {
    std::string host;  // "host" or "host:port"; the service speaks plain HTTP
    std::string path;  // from the "/" on, already encoded
    std::string agent;
    std::chrono::milliseconds deadline{10000};  // for the whole request, the body included
    std::chrono::milliseconds silence{10000};   // the longest wait for the next bytes
    std::size_t limit = 1 << 16;                // the most bytes of the body that are taken
};

struct HttpGetReply {
    bool complete = false;  // the whole body arrived, within the deadline and the limit
    int status = 0;         // the HTTP status code, 0 without an answer
    std::string body;       // without a sink
};

// Takes the body a piece at a time; false stops the request, which then is not complete.
using HttpBodySink = std::function<bool(std::string_view piece)>;

// Blocks, running the event loop of the thread, until the reply is complete or has failed. Without a host nothing is
// sent. Only a status of 200 gives a body; redirections are not followed.
HttpGetReply HttpGet(const HttpGetRequest& request, const HttpBodySink& sink = {});

// The lines of a reply, which end in CR LF or LF.
std::vector<std::string> ReplyLines(std::string_view body);
