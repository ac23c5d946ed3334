// KyAfxArchiveTest.cpp - the archive's exact bytes (numbers, texts behind
// their length prefixes, counts, classes by name then by tag, objects met
// again as back-references), reading them back into the same graph and the
// same bytes, damaged archives refused, and memory and disk files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "KyAfxCollections.h"

namespace {

/// A wall in a ring of walls: `next` refers to another, owned by no one.
class KyTestWall : public CObject {
  DECLARE_SERIAL(KyTestWall)
public:
  std::string name;
  LONG height = 0;
  double width = 0;
  KyTestWall* next = nullptr;
  UINT schemaRead = 0;
  void Serialize(CArchive& ar) override
  {
    if (ar.IsStoring()) {
      ar << name << height << width;
      ar.WriteObject(next);
      return;
    }
    schemaRead = ar.GetObjectSchema();
    ar >> name >> height >> width;
    next = static_cast<KyTestWall*>(ar.ReadObject(RUNTIME_CLASS(KyTestWall)));
  }
};
IMPLEMENT_SERIAL(KyTestWall, CObject, VERSIONABLE_SCHEMA | 2)

/// A class whose schema must match exactly.
class KyTestSlab : public CObject {
  DECLARE_SERIAL(KyTestSlab)
};
IMPLEMENT_SERIAL(KyTestSlab, CObject, 1)

using Bytes = std::vector<BYTE>;

Bytes store(const CObject* object)
{
  CMemFile file;
  CArchive ar(&file, CArchive::store);
  ar.WriteObject(object);
  ar.Close();
  return file.Bytes();
}

CObject* load(const Bytes& bytes, const CRuntimeClass* wanted)
{
  CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
  CArchive ar(&file, CArchive::load);
  return ar.ReadObject(wanted);
}

void append(Bytes& out, std::initializer_list<int> bytes)
{
  for (int b : bytes)
    out.push_back(static_cast<BYTE>(b));
}

void appendText(Bytes& out, const std::string& text)
{
  out.insert(out.end(), text.begin(), text.end());
}

/// The bytes of a ring of two walls, A then B, written from A.
Bytes ringBytes()
{
  Bytes b;
  append(b, {0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00}); // new class, schema 2, name of 10
  appendText(b, "KyTestWall");
  append(b, {0x01, 'A', 0xB8, 0x0B, 0x00, 0x00}); // "A", 3000
  append(b, {0, 0, 0, 0, 0, 0, 0xD0, 0x3F});      // 0.25
  append(b, {0x01, 0x80});                        // the class again: tag of index 1
  append(b, {0x01, 'B', 0x10, 0x27, 0x00, 0x00}); // "B", 10000
  append(b, {0, 0, 0, 0, 0, 0, 0xE0, 0x3F});      // 0.5
  append(b, {0x02, 0x00});                        // A again: its index 2
  return b;
}

TEST(KyAfxArchive, ObjectGraphHasItsExactBytesAndReadsBackTheSame)
{
  KyTestWall a, b;
  a.name = "A", a.height = 3000, a.width = 0.25, a.next = &b;
  b.name = "B", b.height = 10000, b.width = 0.5, b.next = &a;
  const Bytes written = store(&a);
  EXPECT_EQ(written, ringBytes());
  std::unique_ptr<CObject> first(load(written, RUNTIME_CLASS(KyTestWall)));
  auto* ra = dynamic_cast<KyTestWall*>(first.get());
  ASSERT_NE(ra, nullptr);
  ASSERT_NE(ra->next, nullptr);
  std::unique_ptr<KyTestWall> second(ra->next);
  EXPECT_EQ(ra->next->next, ra) << "the back-reference closes the ring";
  EXPECT_EQ(ra->name, "A");
  EXPECT_EQ(second->height, 10000);
  EXPECT_EQ(second->width, 0.5);
  EXPECT_EQ(ra->schemaRead, 2u);
  EXPECT_EQ(store(ra), written) << "what was read writes the same bytes";
}

TEST(KyAfxArchive, TextPrefixesAndCounts)
{
  struct Case {
    std::size_t length;
    Bytes prefix;
  };
  const Case cases[] = {{0, {0x00}},
                        {254, {0xFE}},
                        {255, {0xFF, 0xFF, 0x00}},
                        {65533, {0xFF, 0xFD, 0xFF}},
                        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
                        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}}};
  for (const Case& c : cases) {
    CMemFile file;
    CArchive out(&file, CArchive::store);
    const std::string text(c.length, 'x');
    out << text;
    const Bytes bytes = file.Bytes();
    ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
    EXPECT_TRUE(std::equal(c.prefix.begin(), c.prefix.end(), bytes.begin())) << c.length;
    file.SeekToBegin();
    CArchive in(&file, CArchive::load);
    std::string back;
    in >> back;
    EXPECT_EQ(back, text) << c.length;
  }
  // A wide text: the marker, its own prefix, then 16-bit characters.
  Bytes wide = {0xFF, 0xFE, 0xFF, 0x03, 'h', 0, 'i', 0, 0xE9, 0};
  CMemFile file(wide.data(), static_cast<UINT>(wide.size()));
  CArchive in(&file, CArchive::load);
  std::string text;
  in >> text;
  EXPECT_EQ(text, "hi\xC3\xA9");
  // Counts: 16 bits, then 0xFFFF and 32 bits.
  CMemFile counts;
  CArchive out(&counts, CArchive::store);
  out.WriteCount(3);
  out.WriteCount(0x12345);
  EXPECT_EQ(counts.Bytes(), (Bytes{0x03, 0x00, 0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}));
}

struct DamageCase {
  const char* name;
  Bytes bytes;
  int cause;
};

Bytes withName(const std::string& name, int schema)
{
  Bytes b = {0xFF, 0xFF, static_cast<BYTE>(schema), 0x00, static_cast<BYTE>(name.size()), 0x00};
  appendText(b, name);
  return b;
}

TEST(KyAfxArchive, DamagedArchivesAreRefused)
{
  Bytes overlong = withName("KyTestWall", 2);
  append(overlong, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x10, 0x00}); // a name of 1 MB
  const DamageCase cases[] = {
      {"empty", {}, CArchiveException::endOfFile},
      {"unknownClass", withName("KyTestDoor", 1), CArchiveException::badClass},
      {"otherSchema", withName("KyTestSlab", 3), CArchiveException::badSchema},
      {"referenceToNothing", {0x05, 0x00}, CArchiveException::badIndex},
      {"classTagToNothing", {0x03, 0x80}, CArchiveException::badIndex},
      {"wrongClass", withName("KyTestSlab", 1), CArchiveException::badClass},
      {"textPastTheEnd", overlong, CArchiveException::endOfFile},
      {"emptyClassName", {0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badClass},
  };
  for (const DamageCase& c : cases) {
    try {
      std::unique_ptr<CObject> object(load(c.bytes, RUNTIME_CLASS(KyTestWall)));
      ADD_FAILURE() << c.name << " was read";
    } catch (const CArchiveException& e) {
      EXPECT_EQ(e.m_cause, c.cause) << c.name << ": " << e.what();
    }
  }
  // Every cut of a good archive is refused, none read as something else.
  const Bytes good = ringBytes();
  for (std::size_t n = 0; n < good.size(); ++n)
    EXPECT_THROW(load(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)),
                      RUNTIME_CLASS(KyTestWall)),
                 CArchiveException)
        << n;
  // A class that is not filed can't be written.
  CMemFile file;
  CArchive out(&file, CArchive::store);
  CObject* plain = CRuntimeClass::CreateObject("KyTestSlab");
  ASSERT_NE(plain, nullptr);
  delete plain;
  EXPECT_EQ(CRuntimeClass::CreateObject("KyTestDoor"), nullptr);
  CArchive in(&file, CArchive::load);
  EXPECT_THROW(in << LONG(1), CArchiveException);
}

TEST(KyAfxArchive, MemoryFilesGrowInStepsAndDiskFilesKeepTheBytes)
{
  CMemFile memory(1024);
  const Bytes bytes(1500, 7);
  memory.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  EXPECT_EQ(memory.Capacity(), 2048u);
  EXPECT_EQ(memory.GetLength(), 1500u);
  memory.Seek(-500, CFile::end);
  BYTE out[600];
  EXPECT_EQ(memory.Read(out, sizeof out), 500u);
  CMemFile fixed(bytes.data(), 10);
  fixed.SeekToEnd();
  EXPECT_THROW(fixed.Write(bytes.data(), 1), CFileException);

  const std::filesystem::path path =
      std::filesystem::temp_directory_path() / "KyAfxArchiveTest.bin";
  {
    CFile disk;
    ASSERT_TRUE(disk.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    CArchive ar(&disk, CArchive::store);
    KyTestWall a, b;
    a.name = "A", a.height = 3000, a.width = 0.25, a.next = &b;
    b.name = "B", b.height = 10000, b.width = 0.5, b.next = &a;
    ar << &a;
  }
  CFile disk;
  ASSERT_TRUE(disk.Open(path.c_str(), CFile::modeRead));
  EXPECT_EQ(disk.GetLength(), ringBytes().size());
  CArchive ar(&disk, CArchive::load);
  KyTestWall* wall = nullptr;
  ar >> wall;
  ASSERT_NE(wall, nullptr);
  delete wall->next;
  delete wall;
  std::filesystem::remove(path);
  CFile missing;
  EXPECT_FALSE(missing.Open("/nonexistent/folder/file.bin", CFile::modeRead));
}

TEST(KyAfxArchive, AMemoryFileReadsAttachedBytesInPlaceUntilDetached)
{
  const Bytes bytes = {1, 2, 3, 4, 5};
  CMemFile file;
  file.Write(bytes.data(), 2);
  file.Attach(bytes.data() + 1, 3);
  EXPECT_EQ(file.GetLength(), 3u);
  EXPECT_EQ(file.Bytes(), (Bytes{2, 3, 4}));
  BYTE out[8] = {};
  EXPECT_EQ(file.Read(out, sizeof out), 3u);
  EXPECT_EQ(out[2], 4);
  // The bytes are the caller's: nothing is written over them.
  file.SeekToBegin();
  EXPECT_THROW(file.Write(bytes.data(), 1), CFileException);
  file.Detach();
  EXPECT_EQ(file.GetLength(), 0u);
  file.Write(bytes.data(), 1);
  EXPECT_EQ(file.Bytes(), (Bytes{1}));
}

TEST(KyAfxArchive, CollectionsFileTheirCountThenTheirElements)
{
  CStringArray names;
  names.Add("A");
  names.Add("BC");
  CWordArray words;
  words.Add(1);
  words.Add(0x1234);
  CMapStringToString map;
  map.SetAt("b", "2");
  map.SetAt("a", "1");
  CMemFile file;
  CArchive out(&file, CArchive::store);
  names.Serialize(out);
  words.Serialize(out);
  map.Serialize(out);
  EXPECT_EQ(file.Bytes(),
            (Bytes{0x02, 0x00, 0x01, 'A',  0x02, 'B',  'C',                     // texts
                   0x02, 0x00, 0x01, 0x00, 0x34, 0x12,                          // words
                   0x02, 0x00, 0x01, 'a',  0x01, '1',  0x01, 'b', 0x01, '2'})); // pairs
  file.SeekToBegin();
  CArchive in(&file, CArchive::load);
  CStringArray namesBack;
  CWordArray wordsBack;
  CMapStringToString mapBack;
  namesBack.Serialize(in);
  wordsBack.Serialize(in);
  mapBack.Serialize(in);
  ASSERT_EQ(namesBack.GetSize(), 2);
  EXPECT_EQ(namesBack[1], "BC");
  EXPECT_EQ(wordsBack.GetAt(1), 0x1234);
  std::string value;
  EXPECT_TRUE(mapBack.Lookup("b", value));
  EXPECT_EQ(value, "2");
  // Walking a map visits each pair once, in key order.
  std::string keys;
  for (POSITION at = mapBack.GetStartPosition(); at;) {
    std::string key;
    mapBack.GetNextAssoc(at, key, value);
    keys += key;
  }
  EXPECT_EQ(keys, "ab");
  // A collection written as an object comes back as one of its kind.
  const Bytes asObject = store(&names);
  std::unique_ptr<CObject> back(load(asObject, RUNTIME_CLASS(CStringArray)));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(static_cast<CStringArray*>(back.get())->GetAt(0), "A");
  // A count larger than the bytes that follow is refused before anything is made.
  const Bytes huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x0F, 0x01, 'A'};
  CMemFile damaged(huge.data(), static_cast<UINT>(huge.size()));
  CArchive bad(&damaged, CArchive::load);
  CStringArray refused;
  EXPECT_THROW(refused.Serialize(bad), CArchiveException);
}

} // namespace
