#pragma once
#include <string>
#include <vector>

namespace swish {

// A page's URL options as the game's command line, so every option works
// in a browser: "?scene=gameArcade&autoplay&seed=2" is
// --scene gameArcade --autoplay --seed 2. Values are URL-decoded.
class UrlArgs {
public:
    // query: the URL's search part, with or without its leading '?'.
    static std::vector<std::string> FromQuery(const std::string& query);
    // %XX and '+' (a space) decoded; a malformed escape stays as written.
    static std::string Decode(const std::string& text);
};

}  // namespace swish
