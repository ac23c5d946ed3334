// KyWinRegistryBatch.h - the registry's changes written once for a batch of
// them instead of at each: a program that makes many changes in a row (a
// module recording its classes and commands) writes each root's file once.
#pragma once
#include "KyWinRegistry.h"

/// Writes the root of `key` now if it has changes not yet written. On
/// ERROR_CANTWRITE those changes are undone, so memory holds what the file does.
LONG kyRegFlushKey(HKEY key);

/// Opens a batch of changes: until the last open batch ends they stay in
/// memory, read back by this program but not yet by another one. Batches
/// nest. A program that is stopped inside one loses its changes since its
/// last write or flush.
void kyRegBeginBatch();
/// Ends a batch. The last one writes each changed root once; a root that
/// cannot be written is reported on stderr, its changes since its last write
/// are undone and ERROR_CANTWRITE is returned. ERROR_INVALID_PARAMETER when
/// no batch is open.
///
/// A program that ends normally, or calls `kyRegReload`, first writes what is
/// not yet written, unless the registry's folder has been removed meanwhile.
LONG kyRegEndBatch();

/// Opens a scope whose changes are not written when they are made nor when
/// it ends, but with the root's next write, a flush or the program's end: for
/// values recorded only to fill a gap, such as a default read, which the next
/// program would fill the same. A failed write undoes them with the others.
void kyRegBeginDeferred();
void kyRegEndDeferred();

/// Opens a batch or a deferred scope for the scope it lives in.
template <auto begin, auto end> class KyRegScope {
public:
  KyRegScope() { begin(); }
  ~KyRegScope() { end(); }
  KyRegScope(const KyRegScope&) = delete;
  KyRegScope& operator=(const KyRegScope&) = delete;
};
using KyRegBatch = KyRegScope<kyRegBeginBatch, kyRegEndBatch>;
using KyRegDeferredWrites = KyRegScope<kyRegBeginDeferred, kyRegEndDeferred>;
