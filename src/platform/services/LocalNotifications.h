#pragma once
#include <optional>
#include <string>
#include <vector>

namespace swish {

struct NotificationChannel {
    std::string id;
    std::string name;
    int importance = 3;  // default importance
    std::string description;
};

struct ScheduledNotification {
    int id = 0;
    std::string channel;
    std::string title;
    std::string text;
    std::string fireTime;  // device clock, "yyyy-MM-dd HH:mm:ss"
};

// Local notifications: channels and scheduled reminders kept in
// "notifications.json" in the data directory (written atomically), so a
// platform agent can deliver them while the game is closed.
class LocalNotifications {
public:
    static LocalNotifications& getInstance();
    static constexpr const char* kFileName = "notifications.json";

    void RegisterChannel(const NotificationChannel& channel);
    bool hasChannel(const std::string& id) const;
    // Returns the notification's id; an unknown channel is refused (-1).
    int Schedule(const std::string& title, const std::string& text, const std::string& fireTime,
                 const std::string& channel);
    const std::vector<ScheduledNotification>& scheduled() const { return scheduled_; }
    void CancelAll();
    std::string filePath() const;

    // The notification whose tap started the game (command-line option
    // --notification TITLE). Kept for the whole process: it is how the
    // process was started.
    static void SetLaunchNotification(const std::string& title);
    static void ClearLaunchNotification();
    std::optional<ScheduledNotification> GetLastRespondedNotification() const;

private:
    void Load();
    void Save() const;
    bool loaded_ = false;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int nextId_ = 1;
};

}  // namespace swish
