// QorRmDialogTemplateTest.cpp - the dialog template reader: what it reads and
// the damaged texts it refuses, each with the line and the reason.
#include "QorRmDialogTemplate.h"

#include <gtest/gtest.h>

#include <string>

#include "KyWinControlTypes.h"

namespace {

TEST(QorRmDialogTemplate, ReadsHeaderOptionsAndControls)
{
  // Besides the plain form this text holds comments on a line of their own and behind a control, a
  // blank line, a hex size, doubled quotes inside a caption and a control that spans two literals
  // but is one line.
  const char* text = "// comment line\n"
                     "\n"
                     "300 DIALOGEX 10, 20, 186, 0x5F\n"
                     "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION\n"
                     "EXSTYLE WS_EX_CONTROLPARENT\n"
                     "CAPTION \"Say \"\"hi\"\"\"\n"
                     "FONT 9, \"Tahoma\", 400, 0, 1\n"
                     "BEGIN\n"
                     "  CONTROL \"&Name:\", IDC_STATIC, \"Static\", SS_LEFT, 7, 9, 40, 8\n"
                     "  CONTROL \"\", 1001, \"Edit\", ES_AUTOHSCROLL | WS_TABSTOP | NOT "
                     "WS_VISIBLE, 50, 7, 129, 14, WS_EX_CLIENTEDGE // note\n"
                     "  CONTROL \"OK\", IDOK, \"Button\", BS_DEFPUSHBUTTON, -1, 74, 50, 14\n"
                     "END\n";
  QorRmDialogTemplate t;
  std::string error;
  ASSERT_TRUE(QorRmDialogTemplate::parse(text, t, error)) << error;
  EXPECT_EQ(t.id, 300);
  EXPECT_EQ(t.x, 10);
  EXPECT_EQ(t.cy, 0x5F);
  EXPECT_EQ(t.style, DS_MODALFRAME | WS_POPUP | WS_CAPTION);
  EXPECT_EQ(t.exStyle, WS_EX_CONTROLPARENT);
  EXPECT_EQ(t.caption, "Say \"hi\"");
  EXPECT_EQ(t.fontName, "Tahoma");
  EXPECT_EQ(t.pointSize, 9);
  ASSERT_EQ(t.items.size(), 3u);
  // IDC_STATIC is -1, so a control's id may be negative even though a template's own id has to be
  // above zero.
  EXPECT_EQ(t.items[0].id, -1);
  // Each control starts with WS_CHILD and WS_VISIBLE, though the template names neither. NOT takes
  // a bit away again, which is why the edit control below ends up without WS_VISIBLE.
  EXPECT_EQ(t.items[0].style, WS_CHILD | WS_VISIBLE | SS_LEFT);
  EXPECT_EQ(t.items[1].style, WS_CHILD | ES_AUTOHSCROLL | WS_TABSTOP);
  EXPECT_EQ(t.items[1].exStyle, WS_EX_CLIENTEDGE);
  EXPECT_EQ(t.items[1].className, "Edit");
  EXPECT_EQ(t.items[2].id, IDOK);
  // A negative position is allowed, whereas a negative size is refused.
  EXPECT_EQ(t.items[2].x, -1);
}

// A text to refuse and a part of the message it must give. The menu and toolbar tests further down
// use the same type.
struct DamagedCase {
  const char* name;
  const char* text;
  const char* error;
};

const DamagedCase kDamaged[] = {
    {"empty", "", "empty template"},
    {"noEnd", "1 DIALOGEX 0,0,10,10\nBEGIN\n", "the template has no END"},
    {"notADialog", "1 MENU 0,0,10,10\n", "line 1: a template starts with"},
    {"idZero", "0 DIALOGEX 0,0,10,10\n", "line 1: template id out of range"},
    {"negativeSize", "1 DIALOGEX 0,0,-10,10\n", "line 1: negative size"},
    {"hugeUnits", "1 DIALOGEX 0,0,99999,10\n", "line 1: size out of range"},
    {"unknownStyle", "1 DIALOGEX 0,0,10,10\nSTYLE WS_POPUP | WS_SPARKLE\n",
     "line 2: unknown name WS_SPARKLE"},
    {"openQuote", "1 DIALOGEX 0,0,10,10\nCAPTION \"abc\n", "line 2: unterminated text"},
    {"strayChar", "1 DIALOGEX 0,0,10,10\nSTYLE WS_POPUP ; 3\n", "line 2: unexpected character ';'"},
    {"missingComma", "1 DIALOGEX 0,0,10,10\nBEGIN\nCONTROL \"a\" 5, \"Edit\", 0, 0,0,1,1\nEND\n",
     "line 3: a comma is missing"},
    {"noClass", "1 DIALOGEX 0,0,10,10\nBEGIN\nCONTROL \"a\", 5, \"\", 0, 0,0,1,1\nEND\n",
     "line 3: a control needs a class"},
    {"badId", "1 DIALOGEX 0,0,10,10\nBEGIN\nCONTROL \"a\", 70000, \"Edit\", 0, 0,0,1,1\nEND\n",
     "line 3: control id out of range"},
    {"trailing", "1 DIALOGEX 0,0,10,10\nBEGIN\nCONTROL \"a\", 5, \"Edit\", 0, 0,0,1,1, 0, 7\nEND\n",
     "line 3: unexpected words"},
    {"fontSize", "1 DIALOGEX 0,0,10,10\nFONT 0, \"x\"\n", "line 2: font size out of range"},
    {"numberTooBig", "1 DIALOGEX 0,0,10,10\nSTYLE 0x1FFFFFFFF\n", "line 2: bad number"},
    {"unknownKeyword", "1 DIALOGEX 0,0,10,10\nBEGIN\nPUSHBUTTON \"a\", 5, 0,0,1,1\nEND\n",
     "line 3: unknown keyword PUSHBUTTON"},
};

TEST(QorRmDialogTemplate, RefusesDamagedTextsAndKeepsTheOldTemplate)
{
  for (const DamagedCase& c : kDamaged) {
    SCOPED_TRACE(c.name);
    QorRmDialogTemplate t;
    t.id = 42;
    t.caption = "kept";
    std::string error;
    EXPECT_FALSE(QorRmDialogTemplate::parse(c.text, t, error));
    // Only part of the message is compared, so its wording may grow around that part. The full
    // message is printed when the check fails.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(t.id, 42);
    EXPECT_EQ(t.caption, "kept");
  }
}

} // namespace

#include "QorRmMenuTemplate.h"

namespace {

TEST(QorRmMenuTemplate, ReadsNestedPopupsAndItemStates)
{
  // The menu holds one popup, "&File", and that popup holds another, "&Recent", so the END lines
  // close the inner block, the outer popup and the menu in turn.
  const char* text = "200 MENU\nBEGIN\n  POPUP \"&File\"\n  BEGIN\n    MENUITEM \"&Open...\", 100\n"
                     "    MENUITEM SEPARATOR\n    POPUP \"&Recent\"\n    BEGIN\n      MENUITEM "
                     "\"a.qdf\", 120, CHECKED\n"
                     "    END\n    MENUITEM \"E&xit\", 101, GRAYED\n  END\nEND\n";
  QorRmMenuTemplate menu;
  std::string error;
  ASSERT_TRUE(QorRmMenuTemplate::parse(text, menu, error)) << error;
  EXPECT_EQ(menu.id, 200);
  ASSERT_EQ(menu.items.size(), 1u);
  const QorRmMenuItem& file = menu.items[0];
  EXPECT_TRUE(file.popup);
  // Separators and popups count as items in their place: Open, the separator, Recent and Exit. The
  // entry inside Recent belongs to that popup's own list.
  ASSERT_EQ(file.items.size(), 4u);
  EXPECT_EQ(file.items[0].id, 100);
  EXPECT_TRUE(file.items[1].separator);
  ASSERT_EQ(file.items[2].items.size(), 1u);
  EXPECT_TRUE(file.items[2].items[0].checked);
  EXPECT_TRUE(file.items[3].grayed);
}

TEST(QorRmMenuTemplate, RefusesDamagedMenus)
{
  // BEGIN is accepted only after the header or a POPUP, and a POPUP must be followed by one. The
  // "tooDeep" text opens sixteen popups inside each other and has no END, yet the depth is what
  // gets reported, so the limit has to be checked on the way down and not once the text is
  // complete.
  const DamagedCase cases[] = {
      {"empty", "", "empty menu"},
      {"noEnd", "1 MENU\nBEGIN\nMENUITEM \"a\", 1\n", "the menu has no END"},
      {"noBegin", "1 MENU\nMENUITEM \"a\", 1\n", "line 2: BEGIN is missing"},
      {"strayBegin", "1 MENU\nBEGIN\nBEGIN\n", "line 3: BEGIN without a popup"},
      {"popupWithoutBlock", "1 MENU\nBEGIN\nPOPUP \"a\"\nMENUITEM \"b\", 2\nEND\n",
       "line 4: BEGIN is missing"},
      {"badOption", "1 MENU\nBEGIN\nMENUITEM \"a\", 1, BOLD\nEND\n",
       "line 3: unknown menu option BOLD"},
      {"badId", "1 MENU\nBEGIN\nMENUITEM \"a\", 70000\nEND\n", "line 3: menu id out of range"},
      {"tooDeep",
       "1 MENU\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP "
       "\"a\"\nBEGIN\n"
       "POPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP "
       "\"a\"\nBEGIN\n"
       "POPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\nPOPUP "
       "\"a\"\nBEGIN\n"
       "POPUP \"a\"\nBEGIN\nPOPUP \"a\"\nBEGIN\n",
       "menus nest too deep"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorRmMenuTemplate menu;
    // Must still be 9 after the refusal, even where the header with id 1 was read without trouble.
    menu.id = 9;
    std::string error;
    EXPECT_FALSE(QorRmMenuTemplate::parse(c.text, menu, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(menu.id, 9);
  }
}

} // namespace

#include "QorRmToolbarTemplate.h"

namespace {

TEST(QorRmToolbarTemplate, ReadsThePictureSizeAndTheButtonsInOrder)
{
  const char* text = "// the bar\n300 TOOLBAR 16, 15\nBEGIN\n  BUTTON 101\n  SEPARATOR\n"
                     "  BUTTON 0x66 // hex as well\nEND\n";
  QorRmToolbarTemplate layout;
  std::string error;
  ASSERT_TRUE(QorRmToolbarTemplate::parse(text, layout, error)) << error;
  EXPECT_EQ(layout.id, 300);
  EXPECT_EQ(layout.width, 16);
  EXPECT_EQ(layout.height, 15);
  // A separator is kept as command 0 in its place among the buttons, and the hex 0x66 is 102. This
  // is why a real button with command 0 has to be refused, as the "commandZero" case below checks:
  // it would look like a separator.
  EXPECT_EQ(layout.commands, (std::vector<unsigned>{101, 0, 102}));
}

TEST(QorRmToolbarTemplate, RefusesDamagedLayouts)
{
  // A text with nothing but a comment counts as empty. For "noHeight" only the line is checked, so
  // the wording of the reason is left open.
  const DamagedCase cases[] = {
      {"empty", "// nothing\n", "empty toolbar"},
      {"noEnd", "1 TOOLBAR 16, 15\nBEGIN\nBUTTON 2\n", "the toolbar has no END"},
      {"notAToolbar", "1 MENU\n", "line 1: a toolbar starts with"},
      {"badId", "0 TOOLBAR 16, 15\n", "line 1: toolbar id out of range"},
      {"noHeight", "1 TOOLBAR 16\n", "line 1:"},
      {"hugePicture", "1 TOOLBAR 16, 1000\n", "line 1: picture size out of range"},
      {"noBegin", "1 TOOLBAR 16, 15\nBUTTON 2\n", "line 2: BEGIN is missing"},
      {"commandZero", "1 TOOLBAR 16, 15\nBEGIN\nBUTTON 0\nEND\n",
       "line 3: button command out of range"},
      {"unknownKeyword", "1 TOOLBAR 16, 15\nBEGIN\nCOMBO 2\nEND\n",
       "line 3: unknown keyword COMBO"},
      {"wordsAfterSeparator", "1 TOOLBAR 16, 15\nBEGIN\nSEPARATOR 2\nEND\n",
       "line 3: unexpected words after SEPARATOR"},
  };
  for (const DamagedCase& c : cases) {
    SCOPED_TRACE(c.name);
    QorRmToolbarTemplate layout;
    layout.id = 9;
    std::string error;
    EXPECT_FALSE(QorRmToolbarTemplate::parse(c.text, layout, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(layout.id, 9);
  }
}

TEST(QorRmToolbarTemplate, RefusesMoreButtonsThanABarHolds)
{
  std::string text = "1 TOOLBAR 16, 15\nBEGIN\n";
  // Separators take up places just as buttons do, so 1025 of them are enough to pass the limit.
  for (int i = 0; i < 1025; ++i)
    text += "SEPARATOR\n";
  QorRmToolbarTemplate layout;
  std::string error;
  // END is added so that the text is complete and the number of entries is the only reason to
  // refuse it.
  EXPECT_FALSE(QorRmToolbarTemplate::parse(text + "END\n", layout, error));
  EXPECT_NE(error.find("too many buttons"), std::string::npos) << error;
}

} // namespace
