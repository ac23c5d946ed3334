// QorToolEntityTest.cpp - the entity entries of a tool's context menu as the
// palette shows and runs them, and a geometric tool's settings in its XML.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyWinMenu.h"
#include "QorToolEntity.h"
#include "QorToolGeo.h"
#include "QorToolTestSupport.h"

namespace {

using QorToolEntityTest = QorToolPaletteTest;

/// Each entry of the menu, "TEXT #ID" or "TEXT:" for a submenu with its
/// entries indented, separators as "-".
void describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines)
{
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    if (HMENU sub = GetSubMenu(menu, i)) {
      lines.push_back(indent + text + ":");
      describe(sub, indent + "  ", lines);
    } else if (GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION) & MF_SEPARATOR) {
      lines.push_back(indent + "-");
    } else {
      lines.push_back(indent + text + " #" + std::to_string(GetMenuItemID(menu, i)));
    }
  }
}

std::vector<std::string> menuOf(std::size_t tool)
{
  std::vector<std::string> lines;
  HMENU menu = kytcPalette().contextMenu(tool);
  describe(menu, "", lines);
  DestroyMenu(menu);
  return lines;
}

/// An entity tool whose class may have no name to show.
class NamelessTool : public QorToolEntity {
public:
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = nullptr;
    return false;
  }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
};

TEST_F(QorToolEntityTest, ASubmenuOfOneEntryBecomesThatEntryAndTheImageEntryGoesBeforeProperties)
{
  std::string why;
  ASSERT_NE(loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why), nullptr) << why;
  const std::vector<std::string> expected = {
      "Apply Tool Properties to Mass Element #40000",
      "-",
      "Delete #37305",
      "Rename #37306",
      "-",
      "Set Tool Image from Selection #40001",
      "Properties... #37307",
  };
  EXPECT_EQ(menuOf(1), expected);
  EXPECT_EQ(menuOf(1), expected) << "built anew, the same";
}

TEST_F(QorToolEntityTest, AClassWithoutANameLeavesTheSubmenuEmpty)
{
  auto* made = new NamelessTool;
  CComPtr<IKymoTool> held;
  ASSERT_EQ(made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&held)), S_OK);
  NamelessTool& tool = *made;
  HMENU menu = CreatePopupMenu();
  AppendMenu(menu, MF_STRING, kytcPropertiesMenuId, "Properties...");
  std::int32_t extra = 0;
  EXPECT_EQ(tool.buildContextMenu(0, menu, 100, 120, &extra), S_OK);
  std::vector<std::string> lines;
  describe(menu, "", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Apply Tool Properties to :", "-",
                                             "Set Tool Image from Selection #100",
                                             "Properties... #37307"}));
  EXPECT_EQ(tool.entitySubmenuCommandId(), 0u) << "no entry, so no id of its own";
  EXPECT_EQ(tool.invokeContextCommand(100, reinterpret_cast<HWND>(1)), E_FAIL)
      << "the image entry hands on the base's answer";
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSetToolImageFromSelection\n");
  DestroyMenu(menu);
  HMENU other = CreatePopupMenu();
  EXPECT_EQ(tool.buildContextMenu(1, other, 100, 120, &extra), S_OK);
  EXPECT_EQ(GetMenuItemCount(other), 0) << "only menu kind 0 gets the entity entries";
  DestroyMenu(other);
}

TEST_F(QorToolEntityTest, TheEntriesSendTheirCommandsToTheDrawing)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  DestroyMenu(kytcPalette().contextMenu(1));
  CComPtr<IUnknown> recorded;
  EXPECT_FALSE(qorFindDocumentTool(recorded, mDocument));
  EXPECT_EQ(kytcPalette().chooseMenuEntry(1, 40000), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorApplyToolToObjects\n");
  ASSERT_TRUE(qorFindDocumentTool(recorded, mDocument)) << "the drawing's tool now";
  EXPECT_EQ(recorded.p, static_cast<IUnknown*>(tool));
  EXPECT_TRUE(FAILED(kytcPalette().chooseMenuEntry(1, 40001)));
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorSetToolImageFromSelection\n");
  EXPECT_EQ(kytcPalette().chooseMenuEntry(1, 37305), E_NOTIMPL) << "the palette's own entry";
}

TEST_F(QorToolEntityTest, AGeometricToolKeepsItsDescriptionOnlyWhenTheXmlNamesIt)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>2</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  EXPECT_TRUE(base(tool)->isPropertyFlagged(0x10000));
  EXPECT_EQ(saved(tool),
            "<Data><QorDbMassElem><Width>2</Width></QorDbMassElem><Units>mm</Units></Data>")
      << "no description written";
  tool = loadTool("<QorDbGeo><Description>Shed</Description></QorDbGeo>", why);
  ASSERT_NE(tool, nullptr) << why;
  EXPECT_FALSE(base(tool)->isPropertyFlagged(0x10000));
  EXPECT_EQ(saved(tool),
            "<Data><QorDbGeo><Description>Shed</Description></QorDbGeo><Units>mm</Units></Data>");
}

} // namespace
