/*
 * Turns a URL's query into command-line arguments. FromQuery cuts the raw text at '&' and at the
 * first '=' before it runs Decode on the pieces, so an escaped separator stays inside its value:
 * "a=x%26y" gives "--a" and "x&y". Nothing here keeps state between calls.
 */
#include "platform/engine/UrlArgs.h"

namespace swish {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string UrlArgs::Decode(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '+') {
            out += ' ';
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // For "%2F", 2 * 16 + 15 gives 47, which is '/'. The result is not scanned again, so
            // "%2B" yields a plus sign, not a space.
            out += static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

std::vector<std::string> UrlArgs::FromQuery(const std::string& query) {
    std::vector<std::string> args;
    size_t start = !query.empty() && query[0] == '?' ? 1 : 0;
    // A fragment is not part of the options.
    size_t end = query.find('#');
    if (end == std::string::npos) end = query.size();
    while (start < end) {
        size_t amp = query.find('&', start);
        if (amp == std::string::npos || amp > end) amp = end;
        std::string item = query.substr(start, amp - start);
        start = amp + 1;
        if (item.empty()) continue;
        size_t eq = item.find('=');
        std::string key = Decode(item.substr(0, eq));
        if (key.empty()) continue;
        args.push_back("--" + key);
        // An item without '=' adds no value, while "a=" adds an empty one.
        if (eq != std::string::npos) args.push_back(Decode(item.substr(eq + 1)));
    }
    return args;
}

}  // namespace swish
