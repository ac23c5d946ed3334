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
/// nest. A program that ends normally inside a batch writes its changes; one
/// that is stopped loses those since its last write or flush.
void kyRegBeginBatch();
/// Ends a batch. The last one writes each changed root once; a root that
/// cannot be written is reported on stderr, its changes since its last write
/// are undone and ERROR_CANTWRITE is returned. ERROR_INVALID_PARAMETER when
/// no batch is open. `kyRegReload` forgets the changes not yet written.
LONG kyRegEndBatch();

/// A batch of changes for the scope it lives in.
class KyRegBatch {
public:
  KyRegBatch() { kyRegBeginBatch(); }
  ~KyRegBatch() { kyRegEndBatch(); }
  KyRegBatch(const KyRegBatch&) = delete;
  KyRegBatch& operator=(const KyRegBatch&) = delete;
};
