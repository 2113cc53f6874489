/*
 * Keeps one process-wide gate pointer, never deleted here, and allows saving when none is
 * installed.
 */
#include "platform/engine/SaveLockGate.h"

namespace swish {

namespace {
SaveLockGate* installed = nullptr;
}  // namespace

void SaveLockGate::Install(SaveLockGate* gate) { installed = gate; }

bool SaveLockGate::Allowed() { return !installed || installed->SaveAvailable(); }

}  // namespace swish
