// QorToolEntityTest.cpp - the entity entries of a tool's context menu as the
// palette shows and runs them, and a geometric tool's settings in its XML.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbEntity.h"
#include "KyPiDynamicProperty.h"
#include "KyQorUkLayerStandardsList.h"
#include "KyWinMenu.h"
#include "QorCommonResources.h"
#include "QorDbLayerKeyStyle.h"
#include "QorDbMassElem.h"
#include "QorDbMassElemStyle.h"
#include "QorDbVarsQdfSetup.h"
#include "QorLayerKeyAPI.h"
#include "QorLayers.h"
#include "QorToolApply.h"
#include "QorToolEntity.h"
#include "QorToolGeo.h"
#include "QorToolTestSupport.h"
#include "verbix/layers/QorOfficeLayerStandard.h"

namespace {

using QorToolEntityTest = QorToolPaletteTest;

/// Each entry of the menu, "TEXT #ID" or "TEXT:" for a submenu with its
/// entries indented, separators as "-".
void describe(HMENU menu, const std::string& indent, std::vector<std::string>& lines)
{
  // Entries are addressed by position, since a separator has no text to tell it by and a submenu
  // has no command id of its own.
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    char text[256] = {};
    GetMenuString(menu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    // The submenu test must come before the separator test. For a submenu GetMenuState puts the
    // number of its entries in the high byte, so one with 8 entries would have the bit of
    // MF_SEPARATOR, 0x800, set.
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
  // The palette hands the menu over, so it is destroyed here; DestroyMenu takes its submenus
  // along.
  DestroyMenu(menu);
  return lines;
}

/// An entity tool whose class may have no name to show.
class NamelessTool : public QorToolEntity {
public:
  // Answers that there is no class, which leaves the tool without a name to put into its apply
  // entry.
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
  // The apply entry would be a submenu with the single entry "Mass Element". It is folded into one
  // line that takes the first free id, 40000, and the image entry gets the next. The 373xx ids
  // belong to the palette's own entries.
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
  // The object starts as a plain pointer and held takes the reference that keeps it alive, so the
  // tool reference below is good for as long as held is.
  auto* made = new NamelessTool;
  CComPtr<IKymoTool> held;
  ASSERT_EQ(made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&held)), S_OK);
  NamelessTool& tool = *made;
  HMENU menu = CreatePopupMenu();
  // The tool looks for this entry to place its own before it, so the hand-made menu must contain
  // it.
  AppendMenu(menu, MF_STRING, kytcPropertiesMenuId, "Properties...");
  std::int32_t extra = 0;
  // The tool hands out ids from 100 on. As the empty submenu uses none, the image entry gets 100
  // here, while in the palette's menu for a mass element it gets the second id.
  EXPECT_EQ(tool.buildContextMenu(0, menu, 100, 120, &extra), S_OK);
  std::vector<std::string> lines;
  describe(menu, "", lines);
  EXPECT_EQ(lines, (std::vector<std::string>{"Apply Tool Properties to :", "-",
                                             "Set Tool Image from Selection #100",
                                             "Properties... #37307"}));
  EXPECT_EQ(tool.entitySubmenuCommandId(), 0u) << "no entry, so no id of its own";
  // The failure code does not mean that nothing happened: the command has been queued all the
  // same, as the next lines show.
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
  // The menu is built for its effect on the tool and not for its look: the ids 40000 and 40001
  // chosen below are the ones handed out while building it.
  DestroyMenu(kytcPalette().contextMenu(1));
  CComPtr<IUnknown> recorded;
  // Nothing is recorded before the choice, so the tool found afterwards must have been put there
  // by the apply entry. The queued command carries no argument, so this record is what links it to
  // the tool.
  EXPECT_FALSE(qorFindDocumentTool(recorded, mDocument));
  EXPECT_EQ(kytcPalette().chooseMenuEntry(1, 40000), S_OK);
  ASSERT_TRUE(mDocument->hasQueuedText());
  EXPECT_EQ(mDocument->takeQueuedText(), "QorApplyToolToObjects\n");
  ASSERT_TRUE(qorFindDocumentTool(recorded, mDocument)) << "the drawing's tool now";
  EXPECT_EQ(recorded.p, static_cast<IUnknown*>(tool));
  // The image entry answers with a failure and still queues its command, so both have to be
  // checked.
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
  // A set flag means that the tool does not carry the property. The XML has no Description, so
  // 0x10000 is flagged and the saved XML leaves it out; the units are written in either case.
  EXPECT_TRUE(base(tool)->isPropertyFlagged(0x10000));
  EXPECT_EQ(saved(tool),
            "<Data><QorDbMassElem><Width>2</Width></QorDbMassElem><Units>mm</Units></Data>")
      << "no description written";
  tool = loadTool("<QorDbGeo><Description>Shed</Description></QorDbGeo>", why);
  ASSERT_NE(tool, nullptr) << why;
  // The same flag is clear once the XML gives a Description, and the text is then written back
  // under the same element.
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
  // Answers for two properties of the class QorDbEntity: 0x10004 is the key, 0x10005 the override.
  // Anything else gives S_FALSE, which still passes a SUCCEEDED test, and leaves the handler
  // unwritten, so a caller must not take success alone as having one.
  HRESULT getPropertyHandler(BSTR name, std::int32_t id, IUnknown** handler) override
  {
    if (std::u16string(kyBstrView(name)) != u"QorDbEntity" || (id != 0x10004 && id != 0x10005))
      return S_FALSE;
    return (id == 0x10004 ? key : layerOverride)
        ->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(handler));
  }
  // Static because the class factory makes a new service for each request, while the tools and the
  // test must share the same two property objects. Being static, they outlive a test unless they
  // are released by hand.
  static inline CComPtr<CComObject<QorTestToolProperty>> key;
  static inline CComPtr<CComObject<QorTestToolProperty>> layerOverride;
};

/// The shared service handing out the layer key and override properties,
/// registered while it lives.
struct SharedLayerProperties {
  // The properties are made before the class is registered, so a service asked for right away
  // already has them to hand out. A constructor can't use ASSERT, so the result is kept for the
  // test to check.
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
    // The order matters. The tools in the palette refer to the properties, so they go first. The
    // class is unregistered before the shared service is let go, so that no new one can be made in
    // its place. The static pointers are released last.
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
    // The inner block ends the work on the dictionary before the set-up record is opened. Both use
    // the name "Office": the set-up refers to the style by that name.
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
  // An entity that can't be opened gives a null id, so comparing two results of this function is
  // meaningful only when they are known not to be null.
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
  // An override reads as a style name, a colon and values split by commas. "Office:,A" has an
  // empty first value and A as the second, which is enough to be in force; the object's own key
  // then decides, giving MASSELEM. "Office:," has two empty values and ":A" no style name, so both
  // leave the box where it was. With the key flagged, WALL is ignored although it is there.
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
      // Puts the box back on its first layer, as an earlier case may have moved it. The block
      // closes the entity before it is opened for writing again below.
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      ASSERT_EQ(entity->setLayer(before, true), Kymo::eOk);
    }
    CComPtr<CComObject<Holder>> target = CComObject<Holder>::create();
    // The test properties look their values up by the target's IUnknown. All three entries are
    // written anew for each case, since a new target may get the address of one already freed.
    LayerService::key->values[target->GetUnknown()] = CComVariant(CComBSTR::fromUtf8(c.key));
    LayerService::layerOverride->values[target->GetUnknown()] =
        CComVariant(CComBSTR::fromUtf8(c.layerOverride));
    LayerService::key->flags[target->GetUnknown()] = c.keyFlagged;
    {
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      // The result is 0 in all the cases, including those that change nothing, so it can't tell
      // whether a layer was applied; the layer itself is checked next.
      EXPECT_EQ(qorApplyLayerKeyFromProperties(target->GetUnknown(), entity.get()), 0);
    }
    EXPECT_EQ(layerOf(box), c.layer ? qorGetLayerId(c.layer, database) : before);
    // Rules out that two null ids compared equal above.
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
  // Undoes the registration however the test ends. The palette is cleared first because its tool
  // refers to the properties that are released last.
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
  // The cast holds because the mass-element tool is a geometric tool. Comparing pointers then
  // shows that the tool holds the very object the service gave out.
  auto* geo = static_cast<QorToolGeo*>(base(tool));
  EXPECT_EQ(geo->layerKeyProperty(), static_cast<IDynamicProperty2*>(LayerService::key));
  // For these properties, too, a set flag means not carried. The XML names LayerKey and no
  // override, so the first is clear and the second set, and the saved XML has no element for the
  // override.
  EXPECT_FALSE(geo->isPropertyObjectFlagged(geo->layerKeyProperty()));
  EXPECT_TRUE(geo->isPropertyObjectFlagged(geo->layerOverrideProperty()))
      << "not named, so not carried";
  EXPECT_EQ(saved(tool), "<Data><QorDbGeo><LayerKey>WALL</LayerKey></QorDbGeo><Units>mm</Units>"
                         "<QorDbMassElem><Width>2</Width></QorDbMassElem></Data>");
}

/// A layer standard "Office" of the fields Major (A-WALL) and Status (an
/// optional -N, -E or -D), the drawing's style "Office" over it whose WALL
/// key is on A-WALL-N and takes the Status override.
void useOfficeStandard(KyDbDatabase* database)
{
  // The standard is saved to the drawing first, as the style made below refers to it by name.
  KyQorUkLayerStandardsList list(database);
  qorBuildOfficeLayerStandard(*list.appendNew("Office"));
  ASSERT_EQ(list.saveToDrawing(), Kymo::eOk);
  QorDictLayerKeyStyle styles(database);
  ASSERT_TRUE(styles.isValid());
  // The record is filled in while it still belongs to this pointer. setAt takes it over, so style
  // and wall are not used after that call.
  std::unique_ptr<KyDbObject> record = styles.createRecord();
  auto* style = QorDbLayerKeyStyle::cast(record.get());
  ASSERT_NE(style, nullptr);
  style->styleImp()->applyObjectDefaults(database);
  style->styleImp()->setLayerStandardName("Office");
  QorLayerKeyDefinition* wall = style->styleImp()->findDefinition("WALL");
  ASSERT_NE(wall, nullptr);
  wall->setLayerName("A-WALL-N");
  // Lists Status as the one field of this key that an override may change. With an empty status
  // the -N of A-WALL-N drops out and the layer is A-WALL.
  wall->addOverride("Status");
  ASSERT_EQ(styles.setAt("Office", std::move(record)), Kymo::eOk);
  ASSERT_EQ(QorLayerKeyAPI(database, true).setLayerKeyStyle("Office"), Kymo::eOk);
}

TEST_F(QorToolEntityTest, AnOverrideFillsTheStylesEmptyFieldsOnlyWhileTheLayerIsChosen)
{
  SharedLayerProperties shared;
  ASSERT_EQ(shared.registered, S_OK);
  KyDbDatabase* database = mDocument->database();
  useOfficeStandard(database);
  const KyDbObjectId box = addBox("0,0");
  struct Case {
    const char* name;
    const char* layerOverride;
    const char* styleStatus; // the style's own value before
    const char* layer;
  };
  // In "Office:,-E" the first value, for Major, is empty and the second, for Status, is -E. The
  // style's empty status becomes -E and A-WALL-N turns into A-WALL-E. When the style already has
  // -D, that stays and gives A-WALL-D. "Office:A-DOOR," has a value for Major, but the WALL key
  // takes the Status override alone, so the layer is still A-WALL.
  const Case cases[] = {
      {"the second value fills the empty second field", "Office:,-E", "", "A-WALL-E"},
      {"a field the style fills keeps its value", "Office:,-E", "-D", "A-WALL-D"},
      {"the style named without regard to case", "OFFICE:,-E", "", "A-WALL-E"},
      // The key's layer then takes the style's empty status.
      {"another style's override fills nothing", "Home:,-E", "", "A-WALL"},
      {"an empty value leaves its field alone", "Office:A-DOOR,", "", "A-WALL"},
  };
  QorLayerKeyAPI keys(database, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same style serves all the cases, so its status is set anew before each one.
    ASSERT_EQ(keys.setOverrideValue("Office", "Status", c.styleStatus), Kymo::eOk);
    CComPtr<CComObject<Holder>> target = CComObject<Holder>::create();
    LayerService::key->values[target->GetUnknown()] = CComVariant(CComBSTR::fromUtf8("WALL"));
    LayerService::layerOverride->values[target->GetUnknown()] =
        CComVariant(CComBSTR::fromUtf8(c.layerOverride));
    {
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      qorApplyLayerKeyFromProperties(target->GetUnknown(), entity.get());
    }
    EXPECT_EQ(layerOf(box), qorGetLayerId(c.layer, database));
    std::string status;
    // The values are put into the drawing's style just while the layer is worked out. In the first
    // case the status is empty, then -E, then empty again; left there, it would change the layers
    // of other objects.
    ASSERT_EQ(keys.overrideValue("Office", "Status", status), Kymo::eOk);
    EXPECT_EQ(status, c.styleStatus) << "a field it filled is emptied again";
    // The A-DOOR case is the one that gives Major a value, so it is there that this check could
    // catch a field not emptied.
    std::string major;
    ASSERT_EQ(keys.overrideValue("Office", "Major", major), Kymo::eOk);
    EXPECT_EQ(major, "");
  }
}

TEST_F(QorToolEntityTest, ALayerKeyTheToolDoesNotCarryIsNotAppliedToTheObject)
{
  SharedLayerProperties shared;
  ASSERT_EQ(shared.registered, S_OK);
  KyDbDatabase* database = mDocument->database();
  useOfficeLayerKeys(database);
  const KyDbObjectId box = addBox("0,0");
  const KyDbObjectId before = layerOf(box);
  struct Case {
    const char* name;
    const char* xml;
    const char* layer; // nullptr: where it was
  };
  // The object reports DOOR as its key in both cases. A box on WALL shows that the tool's key won,
  // and a box that stayed where it was shows that DOOR was not used in its place.
  const Case cases[] = {
      {"carried: the tool's key", "<QorDbGeo><LayerKey>WALL</LayerKey></QorDbGeo>", "WALL"},
      {"not carried: the object's own key is not read either",
       "<QorDbMassElem><Width>2</Width></QorDbMassElem>", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      // The first case moves the box, so it has to be put back for "where it was" to mean the same
      // in the second.
      KyDbOpenGuard<KyDbEntity> entity(box, KyDbOpenMode::eForWrite);
      ASSERT_EQ(entity->setLayer(before, true), Kymo::eOk);
    }
    std::string why;
    IKymoTool* tool = loadTool(c.xml, why);
    ASSERT_NE(tool, nullptr) << why;
    const CComPtr<IUnknown> target = qorAutomationObjectOfId(box);
    ASSERT_NE(target, nullptr);
    // What the property reports for the object: its own key, not the tool's.
    LayerService::key->values[target] = CComVariant(CComBSTR::fromUtf8("DOOR"));
    ASSERT_TRUE(qorApplyToolProperties(base(tool), target, 1, 0));
    EXPECT_EQ(layerOf(box), c.layer ? qorGetLayerId(c.layer, database) : before);
  }
}

/// A mass-element tool that refers to mass-element styles.
class StyleTool : public QorToolGeo {
public:
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbMassElem::desc();
    return true;
  }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  struct Reference {
    std::string kind, source, name;
  };
  std::int32_t styleReferenceCount() override { return std::int32_t(references.size()); }
  // The index is used without a check, so a caller has to keep it from 0 to one below
  // styleReferenceCount().
  HRESULT styleReference(std::int32_t index, std::string& kind, std::string& source,
                         std::string& name) override
  {
    kind = references[std::size_t(index)].kind;
    source = references[std::size_t(index)].source;
    name = references[std::size_t(index)].name;
    return S_OK;
  }
  std::vector<Reference> references;
};

bool hasMassStyle(KyDbDatabase* database, const char* name)
{
  QorDictMassElemStyle styles(database);
  // The dictionary is checked first, so has() isn't asked of one that couldn't be opened.
  return styles.isValid(true) && styles.has(name);
}

TEST_F(QorToolEntityTest, AReferencedStyleIsOfferedAndImportedFromItsSourceDrawing)
{
  const std::string source = (folder() / "styles.qdf").string();
  {
    // The source drawing exists only within this block. The import later has to read the style
    // from the saved file, as no open drawing holds it.
    std::filesystem::create_directories(folder());
    KyDbDatabase drawing;
    QorDictMassElemStyle styles(&drawing);
    ASSERT_TRUE(styles.isValid());
    ASSERT_EQ(styles.setAt("Blue", styles.createRecord()), Kymo::eOk);
    ASSERT_EQ(drawing.saveAs(source), Kymo::eOk);
  }
  auto* made = new StyleTool;
  CComPtr<IKymoTool> held;
  ASSERT_EQ(made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&held)), S_OK);
  StyleTool& tool = *made;
  const std::string kind = QorDictMassElemStyle::kName;
  // One good reference and four with a single fault each: no source, a kind that isn't registered,
  // a file that doesn't exist, and a style the file lacks. The first two faults keep an entry out
  // of the menu; the other two show only when the entry is chosen.
  tool.references = {{kind, source, "Blue"},
                     {kind, "", "Red"},
                     {"QOR_NO_SUCH_STYLES", source, "Blue"},
                     {kind, (folder() / "gone.qdf").string(), "Green"},
                     {kind, source, "Gone"}};
  // Builds a fresh menu each time, because the text of an entry depends on what the drawing holds
  // at that moment. The menu is destroyed before any id is used, so the tool must keep for itself
  // which reference an id stands for.
  const auto entries = [&] {
    HMENU menu = CreatePopupMenu();
    AppendMenu(menu, MF_STRING, kytcPropertiesMenuId, "Properties...");
    std::int32_t extra = 0;
    EXPECT_EQ(tool.buildContextMenu(0, menu, 100, 120, &extra), S_OK);
    std::vector<std::string> lines;
    describe(menu, "", lines);
    DestroyMenu(menu);
    std::vector<std::string> imports;
    // Keeps the lines that begin with "Import ". A line from a submenu is indented by describe()
    // and would not match.
    for (const std::string& line : lines)
      if (line.rfind("Import ", 0) == 0)
        imports.push_back(line);
    return imports;
  };
  HWND window = reinterpret_cast<HWND>(1);
  std::vector<std::string> offered = entries();
  ASSERT_EQ(offered.size(), 3u) << "no entry without a source or for an unknown kind";
  // The ids follow the entries offered, not the places in references: after the apply and image
  // entries Blue gets 102, and Green, the fourth reference, gets 103.
  EXPECT_EQ(offered[0], "Import Blue (Mass Element Style) #102");
  EXPECT_EQ(offered[1], "Import Green (Mass Element Style) #103");
  EXPECT_FALSE(hasMassStyle(mDocument->database(), "Blue"));
  // A failed import still answers S_OK, so the result says nothing about success; whether the
  // style arrived is seen from the drawing.
  EXPECT_EQ(tool.invokeContextCommand(103, window), S_OK) << "an unreadable drawing";
  EXPECT_EQ(tool.invokeContextCommand(104, window), S_OK) << "a style the drawing lacks";
  EXPECT_FALSE(hasMassStyle(mDocument->database(), "Gone"));
  EXPECT_EQ(tool.invokeContextCommand(102, window), S_OK);
  EXPECT_TRUE(hasMassStyle(mDocument->database(), "Blue"));
  // Blue is in the drawing by now. Its entry stays on offer under the same id, but the text now
  // says that the import would replace the style.
  offered = entries();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered[0], "Import Blue (Mass Element Style, in the drawing: replace it) #102");
}

TEST_F(QorToolEntityTest, TheElementLibrarysAutomationObjectIsMadeOnceAProcess)
{
  // Static, so the registration's callback can count without capturing anything.
  static int made = 0;
  constexpr CLSID kAutomation = {
      0xE7B8C306, 0xBF69, 0x431B, {0x91, 0x53, 0x1F, 0xF0, 0xDE, 0xF8, 0xF6, 0x13}};
  StyleTool first;
  // The class is not registered yet, so this call can make nothing. The failure must not be
  // remembered as done, or the call after the registration would be skipped and the count would
  // stay 0.
  first.prepareAutomation();
  EXPECT_EQ(made, 0) << "not there yet: tried again later";
  ASSERT_EQ(kyComRegisterClass(kAutomation, "",
                               [](REFIID, void** out) {
                                 ++made;
                                 return CComObject<Holder>::create()->QueryInterface(IID_IUnknown,
                                                                                     out);
                               }),
            S_OK);
  // A second tool shows that the object is remembered for the process and not by each tool: two
  // calls on two tools give a count of 1. For the same reason the count holds only if nothing
  // earlier in the process has already made the object.
  StyleTool second;
  first.prepareAutomation();
  second.prepareAutomation();
  kyComUnregisterClass(kAutomation);
  EXPECT_EQ(made, 1);
}

} // namespace
