// QorToolEntityTest.cpp - the entity entries of a tool's context menu as the
// palette shows and runs them, and a geometric tool's settings in its XML.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyDbEntity.h"
#include "KyPiDynamicProperty.h"
#include "KyWinMenu.h"
#include "QorCommonResources.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayers.h"
#include "QorToolApply.h"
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
  // Kind 1 is the base's alone, which without the object viewer's property answers so.
  EXPECT_EQ(tool.buildContextMenu(1, other, 100, 120, &extra), E_OUTOFMEMORY);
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

/// The shared service as far as it hands out the layer key and override.
class LayerService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 0;
    return S_OK;
  }
  HRESULT getPropertyHandler(BSTR name, std::int32_t id, IUnknown** handler) override
  {
    if (std::u16string(kyBstrView(name)) != u"QorDbEntity" || (id != 0x10004 && id != 0x10005))
      return S_FALSE;
    return (id == 0x10004 ? key : layerOverride)
        ->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(handler));
  }
  static inline CComPtr<CComObject<QorTestToolProperty>> key;
  static inline CComPtr<CComObject<QorTestToolProperty>> layerOverride;
};

/// The shared service handing out the layer key and override properties,
/// registered while it lives.
struct SharedLayerProperties {
  SharedLayerProperties()
  {
    LayerService::key = CComObject<QorTestToolProperty>::create();
    LayerService::layerOverride = CComObject<QorTestToolProperty>::create();
    registered =
        kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
          return CComObject<LayerService>::create()->QueryInterface(iid, out);
        });
  }
  ~SharedLayerProperties()
  {
    kytcPalette().clear();
    kyComUnregisterClass(kQorCommonResourcesServiceClsid);
    qorReleaseCommonResources();
    LayerService::key.Release();
    LayerService::layerOverride.Release();
  }
  HRESULT registered = E_FAIL;
};

/// An automation object over an object outside a drawing, as far as the
/// layer step asks.
class Holder : public IKyaDbObjectHolder {
public:
  using Interfaces = KyInterfaces<IKyaDbObjectHolder>;
};

/// The drawing's layer-key style "Office", the one its set-up names.
void useOfficeLayerKeys(KyDbDatabase* database)
{
  {
    QorDictLayerKeyStyle styles(database);
    ASSERT_TRUE(styles.isValid());
    KyDbObjectId styleId;
    ASSERT_EQ(styles.setAt("Office", styles.createRecord(), &styleId), Kymo::eOk);
  }
  QorDbVarsQdfSetup* setUp = QorDbVarsQdfSetup::openForDatabase(KyDbOpenMode::eForWrite, database);
  ASSERT_NE(setUp, nullptr);
  setUp->setLayerStandard("Office");
  setUp->close();
}

KyDbObjectId layerOf(KyDbObjectId id)
{
  KyDbOpenGuard<KyDbEntity> entity(id, KyDbOpenMode::eForRead);
  return entity ? entity->layerId() : KyDbObjectId();
}

TEST_F(QorToolEntityTest, TheCarriedLayerKeyOrOverridePutsTheObjectOnItsLayer)
{
  SharedLayerProperties shared;
  ASSERT_EQ(shared.registered, S_OK);
  KyDbDatabase* database = mDocument->database();
  const KyDbObjectId box = addBox("0,0");
  const KyDbObjectId before = layerOf(box);
  useOfficeLayerKeys(database);
  struct Case {
    const char* name;
    const char* key;
    const char* layerOverride;
    bool keyFlagged;
    const char* layer; // nullptr: where it was
  };
  const Case cases[] = {
      {"a key: its layer", "WALL", "", false, "WALL"},
      {"a key wins over an override", "WALL", "Office:A", false, "WALL"},
      {"an override in force: the object's own key", "", "Office:,A", false, "MASSELEM"},
      {"an override of empty values is not in force", "", "Office:,", false, nullptr},
      {"an override without a style name is none", "", ":A", false, nullptr},
      {"neither", "", "", false, nullptr},
      {"a key not carried is not read", "WALL", "", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      ASSERT_EQ(entity->setLayer(before, true), Kymo::eOk);
    }
    CComPtr<CComObject<Holder>> target = CComObject<Holder>::create();
    LayerService::key->values[target->GetUnknown()] = CComVariant(CComBSTR::fromUtf8(c.key));
    LayerService::layerOverride->values[target->GetUnknown()] =
        CComVariant(CComBSTR::fromUtf8(c.layerOverride));
    LayerService::key->flags[nullptr] = c.keyFlagged;
    {
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      EXPECT_EQ(qorApplyLayerKeyFromProperties(target->GetUnknown(), entity.get()), 0);
    }
    EXPECT_EQ(layerOf(box), c.layer ? qorGetLayerId(c.layer, database) : before);
    EXPECT_FALSE(layerOf(box).isNull());
  }
}

TEST_F(QorToolEntityTest, TheLayerKeyAndOverrideAreKeptOnlyWhenTheXmlNamesThem)
{
  LayerService::key = CComObject<QorTestToolProperty>::create();
  LayerService::layerOverride = CComObject<QorTestToolProperty>::create();
  ASSERT_EQ(kyComRegisterClass(kQorCommonResourcesServiceClsid, "",
                               [](REFIID iid, void** out) {
                                 return CComObject<LayerService>::create()->QueryInterface(iid,
                                                                                           out);
                               }),
            S_OK);
  struct Unregister {
    ~Unregister()
    {
      kytcPalette().clear();
      kyComUnregisterClass(kQorCommonResourcesServiceClsid);
      qorReleaseCommonResources();
      LayerService::key.Release();
      LayerService::layerOverride.Release();
    }
  } unregister;
  std::string why;
  IKymoTool* tool =
      loadTool("<QorDbGeo><LayerKey>WALL</LayerKey></QorDbGeo><QorDbMassElem><Width>2</Width>"
               "</QorDbMassElem>",
               why);
  ASSERT_NE(tool, nullptr) << why;
  auto* geo = static_cast<QorToolGeo*>(base(tool));
  EXPECT_EQ(geo->layerKeyProperty(), static_cast<IDynamicProperty2*>(LayerService::key));
  EXPECT_FALSE(geo->isPropertyObjectFlagged(geo->layerKeyProperty()));
  EXPECT_TRUE(geo->isPropertyObjectFlagged(geo->layerOverrideProperty()))
      << "not named, so not carried";
  EXPECT_EQ(saved(tool), "<Data><QorDbGeo><LayerKey>WALL</LayerKey></QorDbGeo><Units>mm</Units>"
                         "<QorDbMassElem><Width>2</Width></QorDbMassElem></Data>");
}

} // namespace
