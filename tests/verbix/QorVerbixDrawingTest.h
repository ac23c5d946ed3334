// QorVerbixDrawingTest.h - the command module with a new drawing, and the
// entities, blocks and prompts its command tests make and look at.
#pragma once
#include <memory>
#include <string>

#include "KyDbDatabase.h"
#include "KyDbSymbolTable.h"
#include "QorPromptTestInput.h"
#include "QorVerbixModuleTest.h"

// Adds to the document fixture the current drawing's database and helpers that append entities,
// make blocks and search the prompts asked. SetUp must call the base first, since that opens the
// document mDb is taken from. The helpers check with EXPECT_EQ, so a refused append marks the test
// as failed but lets it run on with the id as it stands.
class QorVerbixDrawingTest : public QorVerbixDocumentTest {
protected:
  void SetUp() override
  {
    QorVerbixDocumentTest::SetUp();
    mDb = kyDocManagerPtr()->curDocument()->database();
  }
  KyDbObjectId add(KyDbObjectId space, std::unique_ptr<KyDbEntity> entity) const
  {
    KyDbOpenGuard<KyDbBlockTableRecord> block(space, KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    EXPECT_EQ(block->appendKyDbEntity(id, std::move(entity)), Kymo::eOk);
    return id;
  }
  KyDbObjectId addBlock(const char* name) const
  {
    KyDbOpenGuard<KyDbBlockTable> table(mDb->blockTableId(), KyDbOpenMode::eForWrite);
    auto block = std::make_unique<KyDbBlockTableRecord>();
    block->setName(name);
    KyDbObjectId id;
    EXPECT_EQ(table->add(std::move(block), id), Kymo::eOk);
    return id;
  }
  static bool askedFor(const QorPromptTestInput& input, const char* text)
  {
    // A prompt counts when the text occurs anywhere in it, with matching case.
    for (const std::string& prompt : input.asked)
      if (prompt.find(text) != std::string::npos)
        return true;
    return false;
  }

  // Not owned: it belongs to the document, which the base fixture's TearDown closes.
  KyDbDatabase* mDb = nullptr;
};
