#pragma once

namespace swish {

// Where the data directory's writes are made to last. On a disk a write is
// durable once synced and renamed into place; a browser keeps the directory
// in memory and copies it to IndexedDB when told. Every writer of the data
// directory (save database, preferences, device id, token) reports each
// completed durable write; a platform that must act installs a sink.
class DurableWriteSink {
public:
    virtual ~DurableWriteSink() = default;
    virtual void Written() = 0;

    // nullptr: none (the desktop and headless runs).
    static void Install(DurableWriteSink* sink);
    static void Notify();
};

}  // namespace swish
