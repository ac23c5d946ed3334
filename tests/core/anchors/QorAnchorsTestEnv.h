// QorAnchorsTestEnv.h - a drawing as the working drawing with the library's
// services in place, and the helpers the anchor and reference tests share.
#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KyDbDatabase.h"
#include "KyDbObjectId.h"
#include "KyGeMatrix3d.h"
#include "KyGePoint3d.h"
#include "KyRxHost.h"
#include "QorModelTestClasses.h"

class KyDbEntity;

class QorAnchorsTest : public QorWorkingDrawingTest {
protected:
  void TearDown() override;

  /// A new block named `name` with its base point at `origin`.
  KyDbObjectId addBlock(const std::string& name, const KyGePoint3d& origin = {});
};
