// QorWinHelpersTest.cpp - file sizes, monitors, packed bitmaps, lists, text
// widths, lines out, the user's separators, joined addresses and documents
// opened with their programs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "KyApDocManager.h"
#include "KyEdUi.h"
#include "KyWinDriver.h"
#include "KyWinMonitor.h"
#include "KyWinPaint.h"
#include "KyWinRegistry.h"
#include "QorStrList.h"
#include "QorVerbixModuleTest.h"
#include "QorWinHelpers.h"

namespace {

namespace fs = std::filesystem;

// Tries the Windows helpers against simulated monitors, controls, registry and dialogs, and
// against real files in a folder of the test's own. Anything a helper will ask for, such as a
// dialog's answer, a registry text or a monitor layout, is set up before the call, because the
// helper reads it while it runs. The bitmap tests build on a second fixture that adds a small
// coloured bitmap. This state is shared between tests, so the fixture resets the driver, monitors
// and windows after each one. readFile returns an empty string for a file that can't be opened,
// which recordedStart relies on.
std::string readFile(const fs::path& path)
{
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a text value under the current user's key, creating the key if needed. A null name sets
// the key's default value, which is where file types keep their program id and command.
void setUserText(const char* key, const char* name, const char* value)
{
  HKEY opened = nullptr;
  ASSERT_EQ(kyRegCreateKey(HKEY_CURRENT_USER, key, KEY_ALL_ACCESS, &opened), ERROR_SUCCESS);
  // Closes the key on the way out, also when the assertion below returns early.
  const KyRegKeyPtr owner(opened);
  // The size of a REG_SZ value counts the closing zero, hence the length plus one.
  ASSERT_EQ(kyRegSetValue(opened, name, REG_SZ, reinterpret_cast<const BYTE*>(value),
                          static_cast<DWORD>(std::strlen(value) + 1)),
            ERROR_SUCCESS);
}

class QorWinHelpersTest : public QorVerbixModuleTest {
protected:
  void SetUp() override
  {
    QorVerbixModuleTest::SetUp();
    ASSERT_TRUE(load("QorVerbix40")) << mOutput.take();
    kyWinResetUser();
    // The test's name is part of the folder's, so that tests don't find each other's files.
    mFolder =
        fs::temp_directory_path() /
        ("QorWinHelpers-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
         testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(mFolder);
    mOutput.take();
  }
  void TearDown() override
  {
    KyWinDriver::instance().reset();
    // Drops the monitor layout a test has set, which would otherwise carry over into the next
    // test.
    kyWinSetMonitors({});
    kyDocManagerPtr()->closeAll();
    kyWinResetUser();
    fs::remove_all(mFolder);
    QorVerbixModuleTest::TearDown();
  }
  HWND control(const char* className, DWORD style, int width)
  {
    // Without a parent the control has to be a popup window. Only the width varies, since text and
    // drop-down widths are measured against it.
    return CreateWindowEx(0, className, "", WS_POPUP | WS_VISIBLE | style, 0, 0, width, 100,
                          nullptr, nullptr, nullptr, nullptr);
  }
  /// The warning a call shows, answered with OK.
  template <class Call> std::string warningOf(Call call)
  {
    // The answer is queued before the call because the message box waits for it inside the call;
    // the captured standard output holds the box's text.
    KyWinDriver::instance().queue({"answer", "ok"});
    testing::internal::CaptureStdout();
    call();
    return testing::internal::GetCapturedStdout();
  }
  fs::path mFolder;
};

TEST_F(QorWinHelpersTest, FileSizeIsZeroForWhatCannotBeOpened)
{
  const fs::path file = mFolder / "five.bin";
  std::ofstream(file, std::ios::binary) << "12345";
  EXPECT_EQ(qorGetFileSize(file.c_str()), 5u);
  // A missing file and a null name give 0 like an empty file, so the size alone can't tell these
  // apart.
  EXPECT_EQ(qorGetFileSize((mFolder / "missing").c_str()), 0u);
  EXPECT_EQ(qorGetFileSize(nullptr), 0u);
}

TEST_F(QorWinHelpersTest, WorkAreasFollowTheMonitors)
{
  RECT r;
  ASSERT_TRUE(qorGetWorkArea(&r));
  EXPECT_TRUE(EqualRect(&r, &kyWinMonitors().front().work)); // the taskbar left out
  EXPECT_LT(r.bottom, GetSystemMetrics(SM_CYSCREEN));

  // A second monitor left of the primary one.
  kyWinSetMonitors(
      {{{0, 0, 1280, 1024}, {0, 0, 1280, 994}}, {{-1024, 100, 0, 868}, {-1024, 100, 0, 840}}});
  ASSERT_TRUE(qorGetWorkArea(&r));
  // With two monitors the area is the rectangle round both whole monitors, taskbars included: left
  // -1024, top the smaller of 0 and 100, right 1280, bottom 1024 and not the 994 of the primary
  // work area.
  const RECT both{-1024, 0, 1280, 1024};
  EXPECT_TRUE(EqualRect(&r, &both));

  struct Case {
    const char* name;
    POINT point;
    bool workArea;
    RECT want;
  };
  // The left monitor covers x -1024 to 0 and y 100 to 868. (-10, 200) lies on it; (-10, 10) is
  // above its top edge and left of the primary one, so it is on neither and gets the rectangle
  // round both.
  const Case cases[] = {
      {"left, work area", {-10, 200}, true, {-1024, 100, 0, 840}},
      {"left, whole", {-10, 200}, false, {-1024, 100, 0, 868}},
      {"primary", {10, 10}, true, {0, 0, 1280, 994}},
      {"off every monitor", {-10, 10}, true, both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    qorGetMonitorRectAtPoint(c.point, &r, c.workArea);
    EXPECT_TRUE(EqualRect(&r, &c.want));
  }
  // 300 of its 400 units lie left of x = 0, so the left monitor has the larger share; the next
  // rectangle turns this round with 100 against 300.
  const RECT mostlyLeft{-300, 200, 100, 300};
  qorGetMonitorRectOfRect(&mostlyLeft, &r, false);
  EXPECT_EQ(r.left, -1024);
  const RECT mostlyPrimary{-100, 200, 300, 300};
  qorGetMonitorRectOfRect(&mostlyPrimary, &r, true);
  EXPECT_EQ(r.left, 0);
  const RECT nowhere{5000, 5000, 5100, 5100};
  qorGetMonitorRectOfRect(&nowhere, &r, true);
  EXPECT_TRUE(EqualRect(&r, &both));
}

TEST_F(QorWinHelpersTest, ColourTablesFollowTheHeader)
{
  BITMAPINFOHEADER info;
  struct Case {
    WORD bits;
    DWORD used;
    WORD colours;
  };
  // Without a number of used colours the table has two to the power of the bits: 1, 4 and 8 bits
  // give 2, 16 and 256, while 24 bits need no table. A number given wins, so 8 bits with 5 used
  // make 5 colours and 5 * 4 = 20 bytes.
  for (const Case& c :
       {Case{1, 0, 2}, Case{4, 0, 16}, Case{8, 0, 256}, Case{24, 0, 0}, Case{8, 5, 5}}) {
    info.biBitCount = c.bits;
    info.biClrUsed = c.used;
    EXPECT_EQ(qorDibNumColors(&info), c.colours) << c.bits << " bits";
    EXPECT_EQ(qorDibPaletteSize(&info), c.colours * 4);
  }
  BITMAPCOREHEADER core;
  // A core header has no field for used colours, so the count comes from the bits alone.
  core.bcBitCount = 4;
  EXPECT_EQ(qorDibNumColors(&core), 16);
  EXPECT_EQ(qorDibPaletteSize(&core), 48); // three bytes a colour
}

// Adds a bitmap of 3 by 2 pixels in which no two pixels share a colour, so that rows, columns or
// colour parts swapped in a conversion show up.
class QorDibTest : public QorWinHelpersTest {
protected:
  void SetUp() override
  {
    QorWinHelpersTest::SetUp();
    mBitmap = CreateBitmap(3, 2, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, mBitmap);
    for (int y = 0; y < 2; ++y)
      for (int x = 0; x < 3; ++x)
        SetPixel(dc, x, y, colour(x, y));
    // A bitmap can be selected into only one device context at a time, and conversions need it
    // unselected, so it is taken out before the context is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
  }
  void TearDown() override
  {
    DeleteObject(mBitmap);
    QorWinHelpersTest::TearDown();
  }
  // Red follows the column and green the row, while blue stays 7: pixel (2, 1) is RGB(80, 100, 7).
  static COLORREF colour(int x, int y) { return RGB(40 * x, 100 * y, 7); }
  HBITMAP mBitmap = nullptr;
};

TEST_F(QorDibTest, ABitmapGoesToAPackedBitmapAndBack)
{
  HGLOBAL dib = qorBitmapToDib(mBitmap, BI_RGB, 24, nullptr);
  ASSERT_NE(dib, nullptr);
  {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
    EXPECT_EQ(header->biWidth, 3);
    EXPECT_EQ(header->biHeight, 2);
    EXPECT_EQ(header->biBitCount, 24);
    EXPECT_EQ(GlobalSize(dib), 40u + 2 * 12); // rows of 9 bytes padded to 12
    // Each GlobalLock is matched by an unlock once the header has been read.
    GlobalUnlock(dib);
  }
  HBITMAP back = qorDibToBitmap(dib, nullptr);
  ASSERT_NE(back, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, back);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      EXPECT_EQ(GetPixel(dc, x, y), colour(x, y)) << x << "," << y;
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(back);

  // An 8-bit one carries its colour table.
  HGLOBAL indexed = qorBitmapToDib(mBitmap, BI_RGB, 8, nullptr);
  ASSERT_NE(indexed, nullptr);
  // A 40-byte header, 256 colours of 4 bytes and two rows of 3 bytes padded to 4: 40 + 1024 + 8 =
  // 1072.
  EXPECT_EQ(GlobalSize(indexed), 40u + 256 * 4 + 2 * 4);
  GlobalFree(indexed);
  GlobalFree(dib);

  EXPECT_EQ(qorBitmapToDib(nullptr, BI_RGB, 24, nullptr), nullptr);
  EXPECT_EQ(qorBitmapToDib(mBitmap, BI_RLE8, 8, nullptr), nullptr); // no compressed bits here
  EXPECT_EQ(qorDibToBitmap(nullptr, nullptr), nullptr);
}

TEST_F(QorDibTest, APackedBitmapIsSavedAsABitmapFile)
{
  HGLOBAL dib = qorBitmapToDib(mBitmap, BI_RGB, 24, nullptr);
  ASSERT_NE(dib, nullptr);
  const fs::path file = mFolder / "out.bmp";
  ASSERT_EQ(qorSaveDib(file.c_str(), dib), 0);
  const std::string bytes = readFile(file);
  // The file header of 14 bytes, the info header of 40 and two rows of 12 bytes: 78 in all.
  ASSERT_EQ(bytes.size(), 14u + 40 + 24);
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  DWORD total = 0, offset = 0;
  // In the file header the total size stands at byte 2 and the offset of the bits at byte 10. They
  // are copied out because byte 2 is not aligned for a DWORD.
  std::memcpy(&total, bytes.data() + 2, 4);
  std::memcpy(&offset, bytes.data() + 10, 4);
  EXPECT_EQ(total, bytes.size());
  // 14 + 40: a 24-bit bitmap has no colour table between the headers and the bits.
  EXPECT_EQ(offset, 54u);
  const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(dib));
  // Behind the file header comes the packed block unchanged, 40 + 24 = 64 bytes.
  EXPECT_EQ(bytes.substr(14), std::string(reinterpret_cast<const char*>(header), 64));
  EXPECT_EQ(header->biSizeImage, 24u);

  // qorCopyDib reads from a locked header and returns a new block, which the caller has to free.
  HGLOBAL copy = qorCopyDib(header);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(GlobalSize(copy), GlobalSize(dib));
  EXPECT_EQ(std::memcmp(GlobalLock(copy), header, 64), 0);
  GlobalUnlock(dib);
  GlobalFree(copy);

  // A header that leaves the bits' size to be worked out copies them all the same.
  auto* unsized = static_cast<BITMAPINFOHEADER*>(GlobalLock(dib));
  // Zero is allowed here for uncompressed bits. The size then follows from the header: rows of 12
  // bytes times 2 makes 24.
  unsized->biSizeImage = 0;
  HGLOBAL sized = qorCopyDib(unsized);
  ASSERT_NE(sized, nullptr);
  EXPECT_EQ(GlobalSize(sized), 40u + 24);
  EXPECT_EQ(std::memcmp(static_cast<BYTE*>(GlobalLock(sized)) + 40,
                        reinterpret_cast<BYTE*>(unsized) + 40, 24),
            0);
  GlobalUnlock(sized);
  GlobalFree(sized);
  // The size goes back in so that the block is as it was for the saves below.
  unsized->biSizeImage = 24;
  GlobalUnlock(dib);

  // The codes differ by cause: 4 when the file can't be written because its folder doesn't exist,
  // 20 for a null handle.
  EXPECT_EQ(qorSaveDib((mFolder / "none" / "out.bmp").c_str(), dib), 4);
  EXPECT_EQ(qorSaveDib(file.c_str(), nullptr), 20);
  GlobalFree(dib);
  EXPECT_EQ(qorSaveDib(file.c_str(), dib), 3); // freed: can't be locked
}

TEST_F(QorDibTest, OnlyASoundInfoHeaderIsWritten)
{
  const fs::path file = mFolder / "core.bmp";
  // Sixteen colours of three bytes and the bits: a block larger than an info header.
  HGLOBAL core = GlobalAlloc(GHND, sizeof(BITMAPCOREHEADER) + 16 * 3 + 8);
  // Header size 12, then 2 by 2 pixels, one plane and 4 bits. The block has 12 + 48 + 8 = 68
  // bytes, more than the 40 of an info header, so its length alone would not give it away.
  new (GlobalLock(core)) BITMAPCOREHEADER{12, 2, 2, 1, 4};
  GlobalUnlock(core);
  // For a core header the result is 0 though nothing is written, so the test looks for the file
  // itself.
  EXPECT_EQ(qorSaveDib(file.c_str(), core), 0);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(qorDibToBitmap(core, nullptr), nullptr);
  GlobalFree(core);

  // A header claiming more rows than the block holds.
  HGLOBAL dib = qorBitmapToDib(mBitmap, BI_RGB, 24, nullptr);
  // 100000 rows of 12 bytes would need 1,200,000 bytes where the block holds 24. Saving and
  // converting must both refuse before reading past the end.
  static_cast<BITMAPINFOHEADER*>(GlobalLock(dib))->biHeight = 100000;
  GlobalUnlock(dib);
  EXPECT_EQ(qorSaveDib(file.c_str(), dib), 4);
  EXPECT_FALSE(fs::exists(file));
  EXPECT_EQ(qorDibToBitmap(dib, nullptr), nullptr);
  GlobalFree(dib);
}

TEST_F(QorWinHelpersTest, ListsAreFilledInOrderAndSelected)
{
  QorStrListUnsorted strings;
  for (const char* text : {"Wall", "Door", "Window"})
    strings.add(text);
  CListBox list;
  list.Attach(control(WC_LISTBOX, 0, 100));
  // An entry already there shows that filling empties the list first: three entries are counted,
  // not four.
  list.AddString("old");
  qorFillListBox(strings, list, 1);
  ASSERT_EQ(list.GetCount(), 3);
  EXPECT_EQ(list.GetCurSel(), 1);
  char text[16] = {};
  list.SendMessage(LB_GETTEXT, 2, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, "Window");
  QorStrListUnsorted none;
  // With no strings there is nothing at index 0 to select, so the selection reads -1.
  qorFillListBox(none, list, 0);
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetCurSel(), -1);
}

TEST_F(QorWinHelpersTest, AComboIsWidenedOnlyWithADrawingViewAndAWidth)
{
  QorStrListUnsorted strings;
  strings.add("A");
  strings.add("A rather long style name that does not fit");
  CComboBox wide, narrow, zero;
  wide.Attach(control(WC_COMBOBOX, CBS_DROPDOWNLIST, 60));
  zero.Attach(control(WC_COMBOBOX, CBS_DROPDOWNLIST, 0));
  qorFillComboBox(strings, wide, 0);
  EXPECT_EQ(wide.GetDroppedWidth(), 60); // no drawing open, so no view to measure on
  EXPECT_EQ(wide.GetCount(), 2);
  EXPECT_EQ(wide.GetCurSel(), 0);

  // The new document brings the drawing view whose device context the texts are measured with.
  kyDocManagerPtr()->newDocument();
  HDC dc = GetDC(kyedGetDrawingView());
  SIZE longest;
  GetTextExtentPoint32(dc, "A rather long style name that does not fit", -1, &longest);
  ReleaseDC(kyedGetDrawingView(), dc);
  qorFillComboBox(strings, wide, 1);
  // The drop-down takes the width of the longest text plus a margin of 10.
  EXPECT_EQ(wide.GetDroppedWidth(), longest.cx + 10);
  EXPECT_EQ(wide.GetCurSel(), 1);
  qorFillComboBox(strings, zero, 0);
  // A combo without a width of its own is left alone even though a drawing view is open now.
  EXPECT_EQ(zero.GetDroppedWidth(), 0);
  QorStrListUnsorted shortOnes;
  shortOnes.add("A");
  narrow.Attach(control(WC_COMBOBOX, CBS_DROPDOWNLIST, 200));
  qorFillComboBox(shortOnes, narrow, 0);
  // The list is widened but not narrowed: "A" needs far less than 200.
  EXPECT_EQ(narrow.GetDroppedWidth(), 200);
}

TEST_F(QorWinHelpersTest, ListViewItemsAreFoundAndSelected)
{
  CListCtrl list;
  list.Attach(control(WC_LISTVIEW, LVS_REPORT, 200));
  LVCOLUMN column;
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 100;
  column.pszText = const_cast<char*>("Name");
  // A report view shows its items in columns, so one is inserted before the items.
  list.SendMessage(LVM_INSERTCOLUMN, 0, reinterpret_cast<LPARAM>(&column));
  const char* names[] = {"Wall", "Door", "Wall", "Slab"};
  for (int i = 0; i < 4; ++i) {
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = const_cast<char*>(names[i]);
    list.SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(&item));
  }
  // The search begins after the index given: -1 starts at the top and finds item 0, and 0 goes on
  // to the second Wall at 2.
  EXPECT_EQ(qorFindListItem(list, "Wall", -1), 0);
  EXPECT_EQ(qorFindListItem(list, "Wall", 0), 2);
  EXPECT_EQ(qorFindListItem(list, "Roof", -1), -1);
  EXPECT_EQ(qorFindListItem(list, nullptr, -1), -1);

  EXPECT_TRUE(qorSelectListItem(list, 3));
  EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED | LVIS_FOCUSED), LVIS_SELECTED | LVIS_FOCUSED);
  // A second item is selected by hand, so that -1 has to clear more than the item selected last,
  // and the focus with it.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_TRUE(qorSelectListItem(list, -1));
  EXPECT_EQ(list.GetNextItem(-1, LVNI_SELECTED), -1);
  EXPECT_EQ(list.GetItemState(3, LVIS_FOCUSED), 0u);
}

TEST_F(QorWinHelpersTest, TextIsMeasuredInTheWindowsFont)
{
  CWnd label;
  label.Attach(control(WC_STATIC, 0, 80));
  EXPECT_EQ(qorTextWidth("Wall", label), -1); // no font set
  // The negative height asks for characters 20 units high, not for a cell of that height.
  HFONT font = CreateFont(-20, 0, 0, 0, 700, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
  label.SetFont(font);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  SIZE size;
  GetTextExtentPoint32(dc, "Wall", -1, &size);
  TEXTMETRIC metrics;
  GetTextMetrics(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  // The width is the text's extent in the window's font plus one average character. The expected
  // value is measured with the same font on a memory context.
  EXPECT_EQ(qorTextWidth("Wall", label), size.cx + metrics.tmAveCharWidth);
  EXPECT_TRUE(qorTextFitsWindow("Wall", &label));
  EXPECT_FALSE(qorTextFitsWindow("A wall much longer than the label", &label));
  EXPECT_FALSE(qorTextFitsWindow("Wall", nullptr));
  // The window goes before the font it still uses.
  label.DestroyWindow();
  DeleteObject(font);
}

TEST_F(QorWinHelpersTest, LinesGoToTheCommandLineOrAChosenCsvFile)
{
  CStringArray lines;
  lines.Add("Name,Width");
  lines.Add("Wall,200");
  qorOutputLines(false, lines);
  // On the command line the lines start with a line break of their own; the file below has none.
  EXPECT_EQ(mOutput.take(), "\nName,Width\nWall,200\n");

  const fs::path file = mFolder / "list.csv";
  KyWinDriver::instance().queue({"file", file.string()});
  qorOutputLines(true, lines);
  EXPECT_EQ(readFile(file), "Name,Width\nWall,200\n");
  KyWinDriver::instance().queue({"file", "cancel"});
  // The file from the first run is removed, so finding none afterwards shows that a cancelled
  // dialog writes nothing.
  fs::remove(file);
  qorOutputLines(true, lines);
  EXPECT_FALSE(fs::exists(file));
}

TEST_F(QorWinHelpersTest, SeparatorsOfOneCharacterAreTaken)
{
  setUserText("Control Panel\\International", "sDecimal", ",");
  setUserText("Control Panel\\International", "sThousand", "'");
  std::string out;
  qorDecimalSeparator(out);
  EXPECT_EQ(out, ",");
  qorThousandsSeparator(out);
  EXPECT_EQ(out, "'");
  EXPECT_TRUE(qorGetLocaleText(LOCALE_SDECIMAL, out));
  EXPECT_EQ(out, ",");
  // Two characters and an empty text are both not one character, so the defaults come back: a
  // point for decimals and a comma for thousands.
  setUserText("Control Panel\\International", "sDecimal", ",,");
  setUserText("Control Panel\\International", "sThousand", "");
  qorDecimalSeparator(out);
  EXPECT_EQ(out, ".");
  qorThousandsSeparator(out);
  EXPECT_EQ(out, ",");
  EXPECT_FALSE(qorGetLocaleText(0x1001, out));
}

TEST_F(QorWinHelpersTest, AddressesAreJoinedAsABrowserJoinsThem)
{
  const char* base = "http://a/b/c/d;p?q";
  struct Case {
    const char* relative;
    const char* want;
  };
  // "g" replaces the last part with its query, d;p?q, while "?y" keeps d;p and changes the query
  // alone. "../g" also drops c/, and steps up beyond the root stop there, so "../../../g" gives
  // /g.
  const Case cases[] = {
      {"g", "http://a/b/c/g"},  {"./g/", "http://a/b/c/g/"},  {"/g", "http://a/g"},
      {"//g", "http://g"},      {"?y", "http://a/b/c/d;p?y"}, {"#s", "http://a/b/c/d;p?q#s"},
      {"../g", "http://a/b/g"}, {"../../../g", "http://a/g"}, {"g;x=1/../y", "http://a/b/c/y"},
      {"g:h", "g:h"},           {"", "http://a/b/c/d;p?q"},
  };
  // Filled beforehand to show that the result replaces what the string held.
  std::string out = "stale";
  for (const Case& c : cases) {
    qorCombineUrl(base, c.relative, out);
    EXPECT_EQ(out, c.want) << c.relative;
  }
  qorCombineUrl("b/c", "g", out); // no address to start from
  EXPECT_EQ(out, "");
  qorCombineUrl(nullptr, "g", out);
  EXPECT_EQ(out, "");
}

TEST_F(QorWinHelpersTest, ADocumentOpensWithItsProgramOrTheUserIsToldWhy)
{
  // The program is found in two steps: the extension's key names a program id, and that id's
  // shell\open\command holds the command, with %1 standing for the document.
  setUserText("Software\\Classes\\.qortest", nullptr, "QorTest.Document");
  setUserText("Software\\Classes\\QorTest.Document\\shell\\open\\command", nullptr,
              "touch \"%1.opened\"");
  // This extension names a program id that has no command, so the lookup fails at the second step.
  setUserText("Software\\Classes\\.qorhalf", nullptr, "QorHalf.Document");
  const fs::path document = mFolder / "plan one.qortest";
  std::ofstream(document) << "x";
  ASSERT_TRUE(qorOpenDocument(document.c_str()));
  const fs::path opened = document.string() + ".opened";
  // The program runs on its own after the call returns, so the test waits up to 200 times 10 ms,
  // two seconds, for its file.
  for (int i = 0; i < 200 && !fs::exists(opened); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(opened)); // the blank in the name stayed inside one word

  struct Case {
    const char* name;
    const char* cause;
  };
  std::ofstream(mFolder / "plan.qorx") << "x";
  std::ofstream(mFolder / "plan.qorhalf") << "x";
  const Case cases[] = {
      {"missing.qortest", "was not found"},
      {"no folder/missing.qortest", "was not found"},
      {"plan.qorx", "No program is registered"},
      {"plan.qorhalf", "No program is registered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (mFolder / c.name).string();
    // Starts out true, so that the false checked below must come from the call.
    bool result = true;
    const std::string box = warningOf([&] { result = qorOpenDocument(path.c_str()); });
    EXPECT_FALSE(result);
    EXPECT_NE(box.find("The document " + path + " could not be opened."), std::string::npos) << box;
    EXPECT_NE(box.find(c.cause), std::string::npos) << box;
  }
}

/// What the recording program was last started with ("COUNT:FIRST"), or
/// empty when it was not started within the wait (in hundredths of a
/// second); taken away once read.
std::string recordedStart(const fs::path& record, int wait = 200)
{
  for (int i = 0; i < wait && !fs::exists(record); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the line written whole
  std::string text = readFile(record);
  // Removed after reading, so that the next call waits for a new start and doesn't read this one
  // again.
  fs::remove(record);
  return text;
}

// Without a program for its type, a file or address goes to the program of
// ".htm" files, its name one word however many blanks it holds.
TEST_F(QorWinHelpersTest, AFileWithoutItsOwnProgramOpensWithTheHtmlOneAsOneWord)
{
  const fs::path record = mFolder / "started";
  const fs::path recorder = mFolder / "record.sh";
  // The script writes the number of its arguments and the first of them. "1:" with the full name
  // shows that the name arrived as one word; split at its blank it would start with "2:".
  std::ofstream(recorder) << "#!/bin/sh\necho \"$#:$1\" > \"" << record.string() << "\"\n";
  fs::permissions(recorder, fs::perms::owner_all);
  setUserText("Software\\Classes\\.qortest", nullptr, "QorTest.Document");
  setUserText("Software\\Classes\\QorTest.Document\\shell\\open\\command", nullptr,
              "touch \"%1.opened\"");
  const fs::path document = mFolder / "plan one.qortest";
  std::ofstream(document) << "x";
  const std::string address = "https://example.invalid/plan one.htm";
  auto open = [](const std::string& name) {
    // The shell's result is a number in the form of a handle: above 32 a program was started, up
    // to 32 it is an error code.
    return reinterpret_cast<std::intptr_t>(qorOpenInShell(name.c_str(), SW_SHOWNORMAL));
  };
  const std::string htmlCommand = "Software\\Classes\\QorTest.Html\\shell\\open\\command";

  // An address is no file here: the shell answers that its folder is missing.
  EXPECT_GT(open(document.string()), 32); // its own program, not the fallback
  // Nothing is expected here, so the wait is cut to 30 hundredths of a second.
  EXPECT_EQ(recordedStart(record, 30), "");
  EXPECT_EQ(open(address), SE_ERR_PNF); // no ".htm" program
  setUserText("Software\\Classes\\.htm", nullptr, "QorTest.Html");
  EXPECT_EQ(open(address), SE_ERR_PNF); // a program id without a command

  struct Case {
    const char* name;
    const char* command; // "%R" stands for the recording program
    std::string file;
    std::intptr_t result;
    std::string started;
  };
  // 33 stands for a start and 2 for a program not found. The name has to reach the program as one
  // word whether the placeholder is quoted, bare or absent. A name with a quote in it is refused
  // and nothing starts, since the quote would end that word early.
  const Case cases[] = {
      {"a quoted placeholder", "\"%R\" \"%1\"", address, 33, "1:" + address + "\n"},
      {"a bare placeholder", "%R %1", address, 33, "1:" + address + "\n"},
      {"no placeholder", "%R", address, 33, "1:" + address + "\n"},
      {"a name with a quote", "%R %1", "plan\"; x.htm", SE_ERR_FNF, ""},
      {"a missing program", "/no/such/program %1", address, 2, ""}, // the program, not the folder
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string command = c.command;
    if (const auto at = command.find("%R"); at != std::string::npos)
      command.replace(at, 2, recorder.string());
    // Written anew for each case: the fallback command is looked up at the time of the call.
    setUserText(htmlCommand.c_str(), nullptr, command.c_str());
    EXPECT_EQ(open(c.file), c.result);
    // A case that should start nothing waits 0.3 seconds, the others up to 2.
    EXPECT_EQ(recordedStart(record, c.started.empty() ? 30 : 200), c.started);
  }
}

TEST_F(QorWinHelpersTest, ExpandingAllOpensOrClosesEveryItemBelowAndNoneBeside)
{
  HWND window = CreateWindowEx(0, WC_TREEVIEW, "", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Attach(window));
  const HTREEITEM top = tree.InsertItem("Walls");
  const HTREEITEM styles = tree.InsertItem("Styles", top);
  const HTREEITEM deep = tree.InsertItem("Standard", styles);
  // Standard gets a child because an item without children has nothing to expand; the item beside
  // gets one so that it could be opened by mistake.
  tree.InsertItem("Components", deep);
  const HTREEITEM beside = tree.InsertItem("Doors");
  tree.InsertItem("Styles", beside);
  auto expanded = [&](HTREEITEM item) {
    return (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  };

  // The last argument closes when true and opens when false.
  qorTreeExpandAll(&tree, top, false);
  for (HTREEITEM item : {top, styles, deep})
    EXPECT_TRUE(expanded(item)) << tree.GetItemText(item).GetString();
  EXPECT_FALSE(expanded(beside));
  // Closing starts at Styles, so the item above it stays open while Styles and Standard close.
  qorTreeExpandAll(&tree, styles, true);
  EXPECT_TRUE(expanded(top));
  EXPECT_FALSE(expanded(styles));
  EXPECT_FALSE(expanded(deep));
  // The wrapper lets go of the handle first, so that it doesn't hold on to a destroyed window.
  tree.Detach();
  DestroyWindow(window);
}

} // namespace
