#pragma once
#include <stdexcept>
#include <string>

namespace swish {

// Bad game data: names the resource and the place in it, e.g.
//   Config/ItemsData: "ItemsData"[2].price_list[0].gem is not a number
class ConfigError : public std::runtime_error {
public:
    ConfigError(const std::string& resource, const std::string& place, const std::string& problem)
        : std::runtime_error(resource + ": " + (place.empty() ? problem : place + " " + problem)),
          resource_(resource) {}
    const std::string& resource() const { return resource_; }

private:
    std::string resource_;
};

}  // namespace swish
