// QorDbRefXrefContext.h - the command module's own reference contexts: a
// drawing being opened, and an external reference being loaded again.
#pragma once
#include "QorDbRefContext.h"

/// References are read and written as the base context does.
class QorDbRefOpenContext : public QorDbRefRestoreContext {
public:
  int kind() const override { return kOpen; }
};

/// In force over a reload or path change, above the reload context, so that
/// the library leaves the re-pointing to the command module.
class QorDbRefXrefContext : public QorDbRefOpenContext {
public:
  int kind() const override { return kXref; }
};
