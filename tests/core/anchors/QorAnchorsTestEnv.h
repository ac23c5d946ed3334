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

class KyDbEntity;

/// What the command line showed while it lived.
class QorPrintedText {
public:
  QorPrintedText();
  ~QorPrintedText();
  const std::string& text() const { return mText; }

private:
  std::string mText;
  KyutSink mPrevious;
};

class QorAnchorsTest : public ::testing::Test {
protected:
  void SetUp() override;
  void TearDown() override;

  /// Adds the entity to the block (model space by default).
  KyDbObjectId append(std::unique_ptr<KyDbEntity> entity, KyDbObjectId block = {});
  /// A new block named `name` with its base point at `origin`.
  KyDbObjectId addBlock(const std::string& name, const KyGePoint3d& origin = {});
  /// A path under the test's temporary folder.
  std::string path(const std::string& name) const;

  KyDbDatabase mDb;

private:
  KyDbDatabase* mSavedWorking = nullptr;
};
