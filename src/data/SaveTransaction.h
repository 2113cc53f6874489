#pragma once
#include <functional>
#include <optional>

namespace swish {

// One change of the save that lands whole or not at all: a purchase pays,
// books and delivers in one scope. Every statement the record classes run
// while it is open joins one transaction; a scope opened inside another
// joins it as a savepoint. Until Commit the changes are undone by the
// destructor, in the file and in the records' memory alike.
//
//     SaveTransaction purchase;
//     if (!player.AddCoin(-price, ...) || !dress.UnlockBall(id) || !purchase.Commit()) return;  // none of it
class SaveTransaction {
public:
    // What the player is told when a purchase could not be written (it was undone whole).
    static constexpr const char* PURCHASE_NOT_SAVED = "The purchase could not be saved. Nothing was spent.";

    SaveTransaction();
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

    // False when no save is open or the transaction could not begin; every
    // write in the scope then fails.
    bool Began() const { return began_; }
    // Lands the scope's changes (the outermost scope's commit puts them on
    // the disk and runs the waiting posts). False, with everything undone,
    // when it could not.
    bool Commit();
    void Rollback();

    // For the record classes: undo restores a memory change made while a
    // scope is open, should that scope roll back (nothing with none open:
    // the change is already committed).
    static void OnRollback(std::function<void()> undo);
    // For the record classes: a post about a change (an event on the bus)
    // waits for the outermost commit and is dropped with a rollback; with no
    // scope open it runs at once.
    static void AfterCommit(std::function<void()> post);

    // Undo helpers: a field's value, or a map entry (removed again when it
    // was new), as they are now.
    template <typename T>
    static void RememberValue(T& field) {
        OnRollback([&field, old = field] { field = old; });
    }
    template <typename Map>
    static void RememberEntry(Map& map, const typename Map::key_type& key) {
        std::optional<typename Map::mapped_type> old;
        if (auto it = map.find(key); it != map.end()) old = it->second;
        OnRollback([&map, key, old] {
            if (old)
                map.insert_or_assign(key, *old);
            else
                map.erase(key);
        });
    }

private:
    bool began_ = false;
    bool done_ = false;
    int depth_ = 0;  // scopes open around this one
};

}  // namespace swish
