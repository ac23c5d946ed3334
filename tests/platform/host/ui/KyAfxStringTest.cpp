// KyAfxStringTest.cpp - the class library's text (parts, searches, edits,
// case, trimming, tokens, formatting, buffers, filing) and its lists and
// pointer maps (positions that survive other elements' removal, head
// insertion, filing of text lists, pointer maps that file nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyAfxCollections.h"

namespace {

using Bytes = std::vector<BYTE>;

// The doubled backslashes are one character each, which gives 18. The positions used below are ':'
// at 1, the backslashes at 2 and 8, "party" from 9, '.' at 14 and "qdf" from 15.
TEST(KyAfxString, PartsAndSearchesClampToTheText)
{
  const CString path = "C:\\walls\\party.qdf";
  EXPECT_EQ(path.GetLength(), 18);
  EXPECT_EQ(path.Left(2), "C:");
  EXPECT_EQ(path.Right(3), "qdf");
  EXPECT_EQ(path.Mid(9, 5), "party");
  EXPECT_EQ(path.Mid(15), "qdf");
  // Counts and positions beyond the text give what there is, never a fault.
  EXPECT_EQ(path.Left(99), path);
  // A negative count is taken as zero.
  EXPECT_EQ(path.Right(-1), "");
  EXPECT_EQ(path.Mid(40, 2), "");
  // Only two characters follow position 16, so the count of 10 is cut to 2.
  EXPECT_EQ(path.Mid(16, 10), "df");
  EXPECT_EQ(path.GetAt(99), '\0');
  EXPECT_EQ(path.Find('\\'), 2);
  // The start position is included in the search. Starting at 3 passes over the backslash at 2 and
  // meets the one at 8.
  EXPECT_EQ(path.Find('\\', 3), 8);
  EXPECT_EQ(path.Find("party"), 9);
  EXPECT_EQ(path.Find("party", 10), -1);
  EXPECT_EQ(path.Find("x", 99), -1);
  EXPECT_EQ(path.ReverseFind('\\'), 8);
  // The earliest match in the text wins, not the first character of the set: ':' at 1 comes before
  // '.' at 14.
  EXPECT_EQ(path.FindOneOf(".:"), 1);
  // A null text is searched for as an empty one, which is found at the start.
  EXPECT_EQ(path.Find(static_cast<const char*>(nullptr)), 0);
}

TEST(KyAfxString, EditsCaseAndComparisons)
{
  CString text = "a-b-c";
  EXPECT_EQ(text.Replace("-", "--"), 2)
      << "a replacement holding the old text is not replaced again";
  EXPECT_EQ(text, "a--b--c");
  // Empty old text matches nowhere, so nothing is replaced.
  EXPECT_EQ(text.Replace("", "x"), 0);
  // The result is the number removed: "a--b--c" holds four hyphens and becomes "abc".
  EXPECT_EQ(text.Remove('-'), 4);
  // Insert and Delete answer with the new length, not with a count of what they changed. A
  // position past the end, such as 99 below, appends.
  EXPECT_EQ(text.Insert(1, "+"), 4);
  EXPECT_EQ(text.Insert(99, '!'), 5);
  EXPECT_EQ(text, "a+bc!");
  // The count is cut to what follows position 1, leaving "a". The negative position on the next
  // line deletes nothing, so the length stays 1.
  EXPECT_EQ(text.Delete(1, 50), 1);
  EXPECT_EQ(text.Delete(-3), 1);
  text.SetAt(0, 'W');
  // Position 7 is outside the one-character text and is ignored; the comparison below would show
  // any stray 'x'.
  text.SetAt(7, 'x');
  EXPECT_EQ(text + "all" + '!', "Wall!");
  CString wall = "Wall";
  EXPECT_EQ(wall.MakeUpper(), "WALL");
  // Both calls change the string in place and return it, so they can be chained. It is "WALL" at
  // this point, then "wall", then "llaw".
  EXPECT_EQ(wall.MakeLower().MakeReverse(), "llaw");
  EXPECT_EQ(CString("Wall").Compare("Walls"), -1);
  // Null compares as an empty text, which sorts before any other.
  EXPECT_EQ(CString("wall").Compare(nullptr), 1);
  EXPECT_EQ(CString("WALL").CompareNoCase("wall"), 0);
  EXPECT_EQ(CString("WALL").CompareNoCase("walk"), 1);
  EXPECT_EQ(CString("Wal").CompareNoCase("WALL"), -1);
  EXPECT_LT(CString("A"), CString("B"));
  EXPECT_EQ(CString(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(CString("abc", 2), "ab");
  // The count is an upper limit: copying stops at the end of the text.
  EXPECT_EQ(CString("abc", 9), "abc");
  EXPECT_EQ(CString('-', 3), "---");
}

TEST(KyAfxString, TrimTokensFormatAndBuffers)
{
  CString padded = " \t Wall \r\n";
  EXPECT_EQ(padded.Trim(), "Wall");
  EXPECT_EQ(CString("**Wall*").Trim("*"), "Wall");
  EXPECT_EQ(CString("   ").TrimLeft(), "");
  const CString list = ",A-WALL,,A-DOOR,";
  std::vector<std::string> tokens;
  int at = 0;
  // Tokenize moves the position on through its reference argument and sets it to -1 when no token
  // is left, so the loop tests the position and not the token. Runs of separators are skipped,
  // which is why the commas at both ends and the doubled one give no empty tokens.
  for (CString token = list.Tokenize(",", at); at != -1; token = list.Tokenize(",", at))
    tokens.push_back(token.str());
  EXPECT_EQ(tokens, (std::vector<std::string>{"A-WALL", "A-DOOR"}));
  CString formatted;
  formatted.Format("%s %d of %.2f", "Wall", 3, 2.5);
  EXPECT_EQ(formatted, "Wall 3 of 2.50");
  formatted.AppendFormat(" (%c)", 'x');
  EXPECT_EQ(formatted, "Wall 3 of 2.50 (x)");
  CString buffer = "ab";
  char* room = buffer.GetBuffer(10);
  // A buffer asked for with 10 has room for 10 characters and the terminator, hence the size of
  // 11.
  std::snprintf(room, 11, "%s", "0123456789");
  // Without an argument the length is taken from the terminator; with one, as further down, the
  // text is cut to that many characters.
  buffer.ReleaseBuffer();
  EXPECT_EQ(buffer, "0123456789");
  buffer.GetBuffer(2);
  buffer.ReleaseBuffer(4);
  EXPECT_EQ(buffer, "0123");
  buffer.GetBufferSetLength(2);
  buffer.ReleaseBuffer();
  EXPECT_EQ(buffer, "01");
  // A text files as the archive's other texts do, and reads back the same.
  CMemFile file;
  CArchive out(&file, CArchive::store);
  out << CString("Wall");
  // One byte of length, then the characters without a terminator. The archive is still open here,
  // so the text must already have reached the file.
  EXPECT_EQ(file.Bytes(), (Bytes{0x04, 'W', 'a', 'l', 'l'}));
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  CString back;
  in >> back;
  EXPECT_EQ(back, "Wall");
}

TEST(KyAfxList, PositionsStayValidAndHeadInsertionComesFirst)
{
  int a = 1, b = 2, c = 3;
  CPtrList nodes(10);
  nodes.AddHead(&a);
  const POSITION middle = nodes.AddHead(&b);
  nodes.AddHead(&c);
  // The most recent node is met first from the head.
  std::vector<int> seen;
  // GetNext returns the element at the position and then moves the position on. It becomes null
  // after the tail, which ends the loop.
  for (POSITION at = nodes.GetHeadPosition(); at;)
    seen.push_back(*static_cast<int*>(nodes.GetNext(at)));
  EXPECT_EQ(seen, (std::vector<int>{3, 2, 1}));
  EXPECT_EQ(nodes.Find(&b), middle);
  // The search begins after the given position, so it does not find the element standing there.
  EXPECT_EQ(nodes.Find(&b, middle), nullptr);
  EXPECT_EQ(nodes.FindIndex(2), nodes.GetTailPosition());
  EXPECT_EQ(nodes.FindIndex(3), nullptr);
  EXPECT_EQ(nodes.FindIndex(-1), nullptr);
  // Removing the others leaves the middle position as it was.
  nodes.RemoveHead();
  EXPECT_EQ(nodes.RemoveTail(), &a);
  EXPECT_EQ(nodes.GetAt(middle), &b);
  EXPECT_EQ(nodes.GetHeadPosition(), middle);
  EXPECT_EQ(nodes.GetTailPosition(), middle);
  // The two inserts put the list at c, b, a, with the middle position still on b. GetPrev below
  // returns the tail and steps back onto b.
  nodes.InsertAfter(middle, &a);
  nodes.InsertBefore(middle, &c);
  POSITION back = nodes.GetTailPosition();
  EXPECT_EQ(nodes.GetPrev(back), &a);
  EXPECT_EQ(nodes.GetAt(back), &b);
  nodes.RemoveAt(middle);
  EXPECT_EQ(nodes.GetCount(), 2);
  EXPECT_EQ(nodes.GetHead(), &c);
  EXPECT_EQ(nodes.GetTail(), &a);
  nodes.RemoveAll();
  EXPECT_TRUE(nodes.IsEmpty());
  EXPECT_EQ(nodes.GetHeadPosition(), nullptr);
}

TEST(KyAfxList, TextListsFileAndPointerCollectionsDoNot)
{
  CStringList names;
  names.AddTail("A-WALL");
  names.AddHead("0");
  CMemFile file;
  CArchive out(&file, CArchive::store);
  names.Serialize(out);
  // The count comes first in two bytes, low byte first, then each text behind its length byte: 2 +
  // (1 + 1) + (1 + 6) = 11 bytes.
  EXPECT_EQ(file.Bytes(), (Bytes{0x02, 0x00, 0x01, '0', 0x06, 'A', '-', 'W', 'A', 'L', 'L'}));
  int wall = 7;
  CPtrList pointers;
  pointers.AddTail(&wall);
  CMapStringToPtr byName;
  byName.InitHashTable(17);
  byName.SetAt("Wall", &wall);
  pointers.Serialize(out);
  byName.Serialize(out);
  EXPECT_EQ(file.GetLength(), 11u) << "what pointers point to is not the collection's to file";
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  CStringList back;
  back.Serialize(in);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(back.GetTail(), "A-WALL");
  EXPECT_NE(back.Find("0"), nullptr);
  // A count beyond the bytes left is refused.
  const Bytes damaged = {0x09, 0x00, 0x01, 'A'};
  CMemFile bad(damaged.data(), static_cast<UINT>(damaged.size()));
  CArchive badIn(&bad, CArchive::load);
  EXPECT_THROW(back.Serialize(badIn), CArchiveException);

  void* found = nullptr;
  EXPECT_TRUE(byName.Lookup("Wall", found));
  EXPECT_EQ(found, &wall);
  // Keys are matched with regard to case.
  EXPECT_FALSE(byName.Lookup("wall", found));
  CMapPtrToPtr byPointer;
  // Indexing with an absent key adds it, so RemoveKey below has an entry to remove.
  byPointer[&wall] = &wall;
  EXPECT_TRUE(byPointer.RemoveKey(&wall));
  EXPECT_TRUE(byPointer.IsEmpty());
  CMapWordToPtr byWord;
  byWord.SetAt(30980, &wall);
  EXPECT_EQ(byWord.GetCount(), 1);
}

} // namespace
