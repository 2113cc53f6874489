#pragma once
#include <httplib.h>

#include <functional>

namespace swish::server {

// httplib's routing, parsing and answer writing, fed one request at a time
// by our own front end instead of its socket threads.
class RoutedServer : public httplib::Server {
public:
    // Handles the request in `strm` and writes the answer to it; `closed`
    // tells whether the connection must close after it.
    bool Serve(httplib::Stream& strm, bool& closed, const std::function<void(httplib::Request&)>& setup) {
        return process_request(strm, false, closed, setup);
    }
};

}  // namespace swish::server
