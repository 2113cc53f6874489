/*
 * Ties a C++ scope to one scope on the save connection: the constructor begins it, Commit or
 * Rollback ends it, and the destructor rolls back one that is still open. The connection is looked
 * up afresh in every call, and the undo steps and posts are handed to it rather than kept here.
 */
#include "data/SaveTransaction.h"

#include <cassert>

#include "data/DBController.h"
#include "platform/engine/Log.h"

namespace swish {

SaveTransaction::SaveTransaction() {
    SaveDatabase* db = DBController::getCon();
    if (!db) {
        Log::Error("SaveTransaction no save is open");
        return;
    }
    depth_ = db->ScopeDepth();
    began_ = db->BeginScope();
}

SaveTransaction::~SaveTransaction() { Rollback(); }

bool SaveTransaction::Commit() {
    if (!began_ || done_) return false;
    // Set before the result is known: a failed commit has already undone its changes, and a second
    // rollback from the destructor could end an enclosing scope.
    done_ = true;
    SaveDatabase* db = DBController::getCon();
    // Scopes end in the order they were opened, innermost first.
    assert(!db || db->ScopeDepth() == depth_ + 1);
    return db && db->CommitScope();
}

void SaveTransaction::Rollback() {
    if (!began_ || done_) return;
    done_ = true;
    if (SaveDatabase* db = DBController::getCon()) {
        assert(db->ScopeDepth() == depth_ + 1);
        db->RollbackScope();
    }
}

void SaveTransaction::OnRollback(std::function<void()> undo) {
    if (SaveDatabase* db = DBController::getCon()) db->AddUndo(std::move(undo));
}

void SaveTransaction::AfterCommit(std::function<void()> post) {
    if (SaveDatabase* db = DBController::getCon()) {
        db->AddAfterCommit(std::move(post));
    } else {
        post();
    }
}

}  // namespace swish
