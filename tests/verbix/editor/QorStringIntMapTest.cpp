// QorStringIntMapTest.cpp - on/off values under keys found ignoring case,
// walked with a cursor and filed through an archive.
#include <gtest/gtest.h>

#include "KyAfxFile.h"
#include "QorStringIntMap.h"

namespace {

// Exercises a map of on/off values whose keys ignore case: storing, removing, walking and filing
// through an archive. The walk uses a cursor kept inside the map, so keysOf restarts it before
// collecting and leaves it at the end.
std::vector<std::string> keysOf(QorStringIntMap& map)
{
  std::vector<std::string> keys;
  map.startIteration();
  for (std::string key; map.getNextKey(key);)
    keys.push_back(key);
  return keys;
}

TEST(QorStringIntMapTest, KeysAreFoundIgnoringCaseAndKeepTheirLastSpelling)
{
  QorStringIntMap map;
  map.setOn("Walls");
  map.setOff("Doors");
  EXPECT_EQ(map.value("WALLS"), 1);
  EXPECT_EQ(map.value("doors"), 0);
  EXPECT_FALSE(map.value("Windows"));
  // Stored again in another case: one entry, the new spelling and value.
  map.setOff("WALLS");
  EXPECT_EQ(map.count(), 2);
  EXPECT_EQ(map.value("walls"), 0);
  // Doors was stored after Walls but comes out first: the walk doesn't follow the order of
  // storing.
  EXPECT_EQ(keysOf(map), (std::vector<std::string>{"Doors", "WALLS"}));
  map.remove("wAlLs");
  EXPECT_FALSE(map.value("Walls"));
  EXPECT_EQ(keysOf(map), std::vector<std::string>{"Doors"});
  map.remove("nothing");
  EXPECT_EQ(map.count(), 1);
  map.removeAll();
  EXPECT_EQ(map.count(), 0);
  EXPECT_FALSE(map.value("Doors"));
}

TEST(QorStringIntMapTest, TheCursorStartsOnlyWhenAskedAndStepsOverRemovedKeys)
{
  QorStringIntMap map;
  map.setOn("A");
  map.setOn("B");
  map.setOn("C");
  std::string key;
  EXPECT_FALSE(map.getNextKey(key));
  map.startIteration();
  ASSERT_TRUE(map.getNextKey(key));
  EXPECT_EQ(key, "A");
  // B is the key the cursor would reach next, so its removal must not leave the cursor on a
  // vanished entry.
  map.remove("B");
  ASSERT_TRUE(map.getNextKey(key));
  EXPECT_EQ(key, "C");
  EXPECT_FALSE(map.getNextKey(key));
  // Asked again at the end, the cursor stays there and doesn't wrap round to A.
  EXPECT_FALSE(map.getNextKey(key));
}

TEST(QorStringIntMapTest, FilesItsValuesAndFindsThemIgnoringCaseAfterReading)
{
  QorStringIntMap map;
  map.setOn("Walls");
  map.setOff("Doors");
  CMemFile file;
  {
    // The archive buffers what it writes and flushes it when destroyed, so this block has to end
    // before the file is rewound and read.
    CArchive out(&file, CArchive::store);
    map.Serialize(out);
  }
  file.SeekToBegin();
  QorStringIntMap read;
  // A value stored beforehand shows that reading replaces the contents instead of adding to them.
  read.setOn("Stale");
  // The cursor is started before the load to show that loading stops it: getNextKey below fails
  // until the next startIteration.
  read.startIteration();
  CArchive in(&file, CArchive::load);
  read.Serialize(in);
  EXPECT_EQ(read.count(), 2);
  EXPECT_EQ(read.value("WALLS"), 1);
  EXPECT_EQ(read.value("doors"), 0);
  EXPECT_FALSE(read.value("Stale"));
  std::string key;
  EXPECT_FALSE(read.getNextKey(key));
  EXPECT_EQ(keysOf(read), (std::vector<std::string>{"Doors", "Walls"}));
}

} // namespace
