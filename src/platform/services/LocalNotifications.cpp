/*
 * Keeps notification channels and scheduled reminders in memory and mirrors them to a JSON file.
 * The first getInstance call loads the file, and a change to either list writes the whole file
 * again. A channel has to be registered before a reminder can be scheduled on it. The title that
 * launched the process is held apart from the instance and looked up among the reminders on
 * request.
 */
#include "platform/services/LocalNotifications.h"

#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/Device.h"
#include "platform/engine/Log.h"
#include "platform/engine/ProcessState.h"

namespace swish {

namespace {
std::unique_ptr<LocalNotifications> notificationsInstance;
ProcessStateRegistrar resetNotifications([] { notificationsInstance.reset(); });
// Outside the instance, so resetting notificationsInstance leaves the launch title in place.
std::optional<std::string> launchTitle;
}  // namespace

LocalNotifications& LocalNotifications::getInstance() {
    if (!notificationsInstance) {
        notificationsInstance = std::make_unique<LocalNotifications>();
        notificationsInstance->Load();
    }
    return *notificationsInstance;
}

std::string LocalNotifications::filePath() const {
    std::string dir = Device::persistentDataPath();
    if (!dir.empty() && dir.back() != '/') dir += '/';
    return dir + kFileName;
}

void LocalNotifications::Load() {
    loaded_ = true;
    std::ifstream in(filePath());
    if (!in) return;
    std::stringstream ss;
    ss << in.rdbuf();
    try {
        nlohmann::json j = nlohmann::json::parse(ss.str());
        // Missing keys take defaults, while a value of the wrong type throws and sends the whole
        // file to the catch below.
        for (const auto& c : j.value("channels", nlohmann::json::array()))
            channels_.push_back({c.value("id", ""), c.value("name", ""), c.value("importance", 3),
                                 c.value("description", "")});
        for (const auto& n : j.value("notifications", nlohmann::json::array())) {
            scheduled_.push_back({n.value("id", 0), n.value("channel", ""), n.value("title", ""),
                                  n.value("text", ""), n.value("fireTime", "")});
            // Ids continue above the highest one loaded: after rows 7 and 3, nextId_ is 8, so a
            // new reminder can't share an id with a stored one.
            nextId_ = std::max(nextId_, scheduled_.back().id + 1);
        }
    } catch (const nlohmann::json::exception& e) {
        // Kept aside rather than overwritten, so nothing is silently lost.
        const std::string aside = filePath() + ".damaged";
        std::rename(filePath().c_str(), aside.c_str());
        LogLine(Log::Level::Error) << "LocalNotifications.Load damaged file moved to " << aside << ": " << e.what();
        channels_.clear();
        scheduled_.clear();
    }
}

void LocalNotifications::Save() const {
    nlohmann::json j;
    j["channels"] = nlohmann::json::array();
    for (const auto& c : channels_)
        j["channels"].push_back({{"id", c.id}, {"name", c.name}, {"importance", c.importance},
                                 {"description", c.description}});
    j["notifications"] = nlohmann::json::array();
    for (const auto& n : scheduled_)
        j["notifications"].push_back({{"id", n.id}, {"channel", n.channel}, {"title", n.title},
                                      {"text", n.text}, {"fireTime", n.fireTime}});
    const std::string path = filePath();
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::trunc);
        out << j.dump(2) << '\n';
        // Flushing pushes buffered text out now, so a full disk shows up in the stream state
        // before the old file is replaced.
        out.flush();
        if (!out) {
            LogLine(Log::Level::Error) << "LocalNotifications.Save cannot write " << tmp;
            return;
        }
    }
    // The stream is closed by the end of its scope, and the rename then swaps in the complete
    // text; a failed write returned earlier and left the previous file as it was.
    if (std::rename(tmp.c_str(), path.c_str()) != 0)
        LogLine(Log::Level::Error) << "LocalNotifications.Save cannot replace " << path;
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            Save();
            return;
        }
    channels_.push_back(channel);
    Save();
}

bool LocalNotifications::hasChannel(const std::string& id) const {
    for (const auto& c : channels_)
        if (c.id == id) return true;
    return false;
}

int LocalNotifications::Schedule(const std::string& title, const std::string& text, const std::string& fireTime,
                                 const std::string& channel) {
    // Checked before an id is drawn, so a refused call uses up no number and writes nothing.
    if (!hasChannel(channel)) {
        LogLine(Log::Level::Warning) << "LocalNotifications.Schedule unknown channel " << channel;
        return -1;
    }
    const int id = nextId_++;
    scheduled_.push_back({id, channel, title, text, fireTime});
    Save();
    return id;
}

void LocalNotifications::CancelAll() {
    scheduled_.clear();
    Save();
}

void LocalNotifications::SetLaunchNotification(const std::string& title) { launchTitle = title; }
void LocalNotifications::ClearLaunchNotification() { launchTitle.reset(); }

// A title is all the launch gives, so the first reminder with that title is returned. When none
// matches, for instance after CancelAll, the result carries the title alone, with id 0 and the
// other fields empty.
std::optional<ScheduledNotification> LocalNotifications::GetLastRespondedNotification() const {
    if (!launchTitle) return std::nullopt;
    for (const auto& n : scheduled_)
        if (n.title == *launchTitle) return n;
    ScheduledNotification n;
    n.title = *launchTitle;
    return n;
}

}  // namespace swish
