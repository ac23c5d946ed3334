// KyPpPaletteTest.cpp - the property palette: its palette set's events,
// visibility and docking, the rows it lists for a selection or a command's
// object, and values set through it.
#include <map>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "KyAxDbObject.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbHostApplicationServices.h"
#include "KyDbLine.h"
#include "KyDbSymbolTable.h"
#include "KyDbTransactionManager.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdSelection.h"
#include "KyEdSysVar.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"

namespace {

/// Counts the events it hears.
class EventSink : public IKyPpPaletteSetEvents {
public:
  using Interfaces = KyInterfaces<IKyPpPaletteSetEvents>;
  // The three palette notifications are accepted and not recorded; no test here looks at them.
  HRESULT OnPaletteActivated(VARIANT) override { return S_OK; }
  HRESULT OnPaletteRemoved(VARIANT) override { return S_OK; }
  HRESULT OnPaletteAdded(VARIANT) override { return S_OK; }
  HRESULT OnDockingChanged(VARIANT side) override
  {
    docked.push_back(side.lVal);
    return S_OK;
  }
  // The second argument is the number of objects the palette shows: 2 for the two selected lines,
  // 1 for a command's object, 0 when nothing is selected.
  HRESULT OnContentChanged(VARIANT, VARIANT count) override
  {
    changed.push_back(count.lVal);
    return S_OK;
  }
  // One event serves both directions. The conditional picks the counter itself, so the increment
  // lands in shown or hidden.
  HRESULT OnShowHide(VARIANT_BOOL visible) override
  {
    (visible ? shown : hidden) += 1;
    return S_OK;
  }
  int shown = 0;
  int hidden = 0;
  // The sides in the order they were reported, so a test can check the sequence as well as the
  // number of events.
  std::vector<std::int32_t> docked;
  std::vector<std::int32_t> changed;
};

// Reads the system variable rather than the set, to check that the two agree.
int opmState()
{
  resbuf value{};
  EXPECT_EQ(kyedGetVar("OPMSTATE", &value), kKyEdNormal);
  return value.resval.rint;
}

bool sameRect(const RECT& a, const RECT& b)
{
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

/// The palette set as a module gets it: by its class id, with a sink advised.
class KyPpPaletteSetTest : public ::testing::Test {
protected:
  // The host has one palette set, so its state carries over from test to test. It is hidden and
  // docked left at {0, 0, 300, 600} before the sink is advised; this way the sink's counters start
  // at zero and hear nothing of the preparation.
  void SetUp() override
  {
    ASSERT_EQ(CoCreateInstance(CLSID_KyPpPaletteSet, nullptr, CLSCTX_INPROC_SERVER,
                               IKyPpPaletteSet::iid, reinterpret_cast<void**>(&mSet)),
              S_OK);
    mSet->put_Visible(VARIANT_FALSE);
    mSet->SetDockingState(kKyPpDockLeft, {0, 0, 300, 600});
    CComPtr<IConnectionPointContainer> container = kyComQuery<IConnectionPointContainer>(mSet);
    ASSERT_EQ(container->FindConnectionPoint(IKyPpPaletteSetEvents::iid, &mPoint), S_OK);
    ASSERT_EQ(mPoint->Advise(mSink->GetUnknown(), &mCookie), S_OK);
  }
  void TearDown() override
  {
    // A zero cookie means that no connection was made, so there is none to take down.
    if (mCookie)
      mPoint->Unadvise(mCookie);
    // Leaves the shared set hidden for the next test, after the sink has stopped listening.
    mSet->put_Visible(VARIANT_FALSE);
  }

  CComPtr<IKyPpPaletteSet> mSet;
  CComPtr<IConnectionPoint> mPoint;
  CComPtr<CComObject<EventSink>> mSink = CComObject<EventSink>::create();
  DWORD mCookie = 0;
};

TEST_F(KyPpPaletteSetTest, EveryCreationGivesTheHostsOneSet)
{
  CComPtr<IUnknown> again;
  ASSERT_EQ(CoCreateInstance(CLSID_KyPpPaletteSet, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                             reinterpret_cast<void**>(&again)),
            S_OK);
  // COM guarantees one IUnknown pointer per object, so identity is compared through that
  // interface. Pointers to other interfaces of the same object may differ.
  EXPECT_EQ(again.p, kyComQuery<IUnknown>(mSet).p);
  EXPECT_EQ(kyppPaletteSet().GetUnknown(), again.p);
}

TEST_F(KyPpPaletteSetTest, AdviseAndUnadviseCountTheSinks)
{
  // Counted relative to the start, since the set is shared and the fixture's own sink is already
  // connected.
  const std::size_t before = kyppPaletteSet().connectedSinks();
  CComPtr<CComObject<EventSink>> second = CComObject<EventSink>::create();
  DWORD cookie = 0;
  ASSERT_EQ(mPoint->Advise(second->GetUnknown(), &cookie), S_OK);
  EXPECT_NE(cookie, mCookie);
  EXPECT_EQ(kyppPaletteSet().connectedSinks(), before + 1);
  mSet->put_Visible(VARIANT_TRUE);
  EXPECT_EQ(second->shown, 1);
  EXPECT_EQ(mPoint->Unadvise(cookie), S_OK);
  // A cookie is good for one Unadvise; using it again is reported and leaves the count as it was.
  EXPECT_EQ(mPoint->Unadvise(cookie), CONNECT_E_NOCONNECTION);
  EXPECT_EQ(kyppPaletteSet().connectedSinks(), before);
  mSet->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(second->hidden, 0) << "an unadvised sink hears nothing";
  // An object that is no sink of these events can't connect.
  EXPECT_EQ(mPoint->Advise(kyComQuery<IUnknown>(mSet), &cookie), CONNECT_E_CANNOTCONNECT);
  EXPECT_EQ(kyppPaletteSet().connectedSinks(), before);
}

TEST_F(KyPpPaletteSetTest, ShownAndHiddenArriveOnceEachAndOpmStateFollows)
{
  EXPECT_EQ(opmState(), 0);
  mSet->put_Visible(VARIANT_TRUE);
  // Setting the state it already has succeeds but sends no event, which the counts of one below
  // depend on.
  mSet->put_Visible(VARIANT_TRUE);
  EXPECT_EQ(opmState(), 1);
  VARIANT_BOOL visible = VARIANT_FALSE;
  ASSERT_EQ(mSet->get_Visible(&visible), S_OK);
  EXPECT_EQ(visible, VARIANT_TRUE);
  mSet->put_Visible(VARIANT_FALSE);
  mSet->put_Visible(VARIANT_FALSE);
  EXPECT_EQ(mSink->shown, 1);
  EXPECT_EQ(mSink->hidden, 1);
  EXPECT_EQ(opmState(), 0);
  EXPECT_EQ(mSet->get_Visible(nullptr), E_POINTER);
}

TEST_F(KyPpPaletteSetTest, DockingStateKeepsTheDockedAndTheFloatingPlace)
{
  const RECT floating{40, 50, 340, 650};
  ASSERT_EQ(mSet->SetDockingState(kKyPpFloating, floating), S_OK);
  std::int32_t side = 0;
  RECT rect{};
  ASSERT_EQ(mSet->GetDockingState(&side, &rect), S_OK);
  EXPECT_EQ(side, kKyPpFloating);
  EXPECT_TRUE(sameRect(rect, floating));
  ASSERT_EQ(mSet->SetDockingState(kKyPpDockRight, {900, 0, 1200, 600}), S_OK);
  RECT kept{};
  // The floating rectangle is kept apart from the docked one, so docking on the right does not
  // overwrite it.
  ASSERT_EQ(mSet->GetFloatingRect(&kept), S_OK);
  EXPECT_TRUE(sameRect(kept, floating));
  mSet->SetDockingState(kKyPpDockRight, {900, 0, 1200, 700});
  // Three changes were made and two are reported. The docking in SetUp is missing because the sink
  // was not yet connected.
  EXPECT_EQ(mSink->docked, (std::vector<std::int32_t>{kKyPpFloating, kKyPpDockRight}))
      << "a new rectangle at the same side is no change of side";

  // Sides run from floating at -1 to right at 1, and a rectangle needs its right edge beyond its
  // left and its bottom below its top. The third row has a width of 10 - 10 = 0; in the last the
  // top at 10 lies below the bottom at 0.
  const struct {
    const char* name;
    std::int32_t side;
    RECT rect;
  } refused[] = {
      {"sideBelowFloating", -2, {0, 0, 10, 10}},
      {"sidePastRight", 2, {0, 0, 10, 10}},
      {"emptyWidth", kKyPpDockLeft, {10, 0, 10, 10}},
      {"upsideDown", kKyPpFloating, {0, 10, 10, 0}},
  };
  for (const auto& c : refused) {
    EXPECT_EQ(mSet->SetDockingState(c.side, c.rect), E_INVALIDARG) << c.name;
    // Read back after every refusal, so that a call which stored the side or the rectangle before
    // checking both would be noticed.
    ASSERT_EQ(mSet->GetDockingState(&side, &rect), S_OK);
    EXPECT_EQ(side, kKyPpDockRight) << c.name;
    EXPECT_TRUE(sameRect(rect, {900, 0, 1200, 700})) << c.name;
  }
}

/// What a command does to show its object on the palette for a while: undock
/// a hidden palette to its floating place and show it; afterwards hide it
/// again and put it back where it was docked.
TEST_F(KyPpPaletteSetTest, TemporaryShowAroundAnOperationRestoresVisibilityAndDocking)
{
  // The side and its rectangle have to be saved before undocking, because GetDockingState then
  // answers with the floating place.
  std::int32_t side = 0;
  RECT docked{};
  ASSERT_EQ(mSet->GetDockingState(&side, &docked), S_OK);
  RECT floating{};
  ASSERT_EQ(mSet->GetFloatingRect(&floating), S_OK);
  ASSERT_EQ(mSet->SetDockingState(kKyPpFloating, floating), S_OK);
  ASSERT_EQ(mSet->put_Visible(VARIANT_TRUE), S_OK);

  ASSERT_EQ(mSet->put_Visible(VARIANT_FALSE), S_OK);
  std::int32_t now = 0;
  RECT rect{};
  ASSERT_EQ(mSet->GetDockingState(&now, &rect), S_OK);
  // Hiding does not change the side. The set still counts as floating, and it is the call below
  // that docks it.
  ASSERT_EQ(now, kKyPpFloating);
  ASSERT_EQ(mSet->SetDockingState(side, docked), S_OK);

  // Starts as the opposite of what is expected, so a getter that wrote nothing would fail the
  // check.
  VARIANT_BOOL visible = VARIANT_TRUE;
  mSet->get_Visible(&visible);
  EXPECT_EQ(visible, VARIANT_FALSE);
  ASSERT_EQ(mSet->GetDockingState(&now, &rect), S_OK);
  EXPECT_EQ(now, side);
  EXPECT_TRUE(sameRect(rect, docked));
  EXPECT_EQ(mSink->shown, 1);
  EXPECT_EQ(mSink->hidden, 1);
}

TEST_F(KyPpPaletteSetTest, TheOnePaletteRefreshesByTellingTheSinks)
{
  CComPtr<IKyPpPalette> palette;
  std::int32_t index = -1;
  ASSERT_EQ(mSet->get_ActivePaletteIndex(&index), S_OK);
  ASSERT_EQ(mSet->GetPalette(index, &palette), S_OK);
  ASSERT_EQ(palette->Refresh(0, 0, 1), S_OK);
  // With nothing selected the refresh reports a count of 0. The event still arrives: an empty
  // palette has been refreshed too.
  EXPECT_EQ(mSink->changed, (std::vector<std::int32_t>{0}));
  CComPtr<IKyPpPalette> none;
  // The set holds one palette, so index 1 is already past the end, and the output pointer must
  // stay null.
  EXPECT_EQ(mSet->GetPalette(1, &none), DISP_E_BADINDEX);
  EXPECT_EQ(none.p, nullptr);
}

/// A module's property of lines: a width per line in a category, a kind
/// chosen from a list, and a property that is disabled for short lines.
class LineProperty : public IDynamicProperty2, public IDynamicEnumProperty {
public:
  using Interfaces = KyInterfaces<IDynamicProperty2, IDynamicEnumProperty>;
  LineProperty(std::u16string name, std::u16string category, VARTYPE type, bool listed)
      : mName(std::move(name)), mCategory(std::move(category)), mType(type), mListed(listed)
  {
  }
  HRESULT GetGUID(GUID* id) override
  {
    *id = GUID_NULL;
    return S_OK;
  }
  HRESULT GetDisplayName(BSTR* name) override
  {
    *name = SysAllocString(mName.c_str());
    return S_OK;
  }
  HRESULT GetCategoryName(BSTR* name) override
  {
    *name = SysAllocString(mCategory.c_str());
    return S_OK;
  }
  // Answered per object, unlike the read-only state below, which holds for the whole property.
  HRESULT IsPropertyEnabled(IUnknown* object, std::int32_t* enabled) override
  {
    *enabled = !disabledFor.contains(idOf(object));
    return S_OK;
  }
  HRESULT IsPropertyReadOnly(std::int32_t* readOnly) override
  {
    *readOnly = readOnlyProperty;
    return S_OK;
  }
  HRESULT GetDescription(BSTR* text) override
  {
    *text = nullptr;
    return E_NOTIMPL;
  }
  HRESULT GetCurrentValueType(VARTYPE* type) override
  {
    *type = mType;
    return S_OK;
  }
  // Indexing the map adds a zero for an object without a value, so such a line reads as 0 and not
  // as an error. Detach hands the value over to the caller.
  HRESULT GetCurrentValueData(IUnknown* object, VARIANT* value) override
  {
    CComVariant(values[idOf(object)]).Detach(value);
    return S_OK;
  }
  // Takes a value only in the property's own type, so the palette must convert the user's text
  // first. The check comes before the store, so sets counts accepted values only.
  HRESULT SetCurrentValueData(IUnknown* object, const VARIANT value) override
  {
    if (value.vt != mType)
      return E_INVALIDARG;
    values[idOf(object)] = value.lVal;
    ++sets;
    return S_OK;
  }
  // Holds a reference to the sink until Disconnect. The member is public so that the tests can see
  // whether the palette is connected and can report a change through it.
  HRESULT Connect(IDynamicPropertyNotify2* sink) override
  {
    mSink = sink;
    return S_OK;
  }
  HRESULT Disconnect() override
  {
    mSink.Release();
    return S_OK;
  }
  // A property without a list answers E_NOTIMPL as well as a count of zero.
  HRESULT GetNumPropertyValues(std::int32_t* count) override
  {
    *count = mListed ? 2 : 0;
    return mListed ? S_OK : E_NOTIMPL;
  }
  // Names and data are matched by index: 0 is Thin with the value 1, and 1 is Bold with the value
  // 5. Asking beyond them is refused and also remembered, so a test can tell whether the caller
  // kept to the count.
  HRESULT GetPropValueName(std::int32_t index, BSTR* name) override
  {
    if (index < 0 || index > 1) {
      askedPastTheList = true;
      return E_INVALIDARG;
    }
    *name = SysAllocString(index == 0 ? u"Thin" : u"Bold");
    return S_OK;
  }
  HRESULT GetPropValueData(std::int32_t index, VARIANT* value) override
  {
    if (index < 0 || index > 1) {
      askedPastTheList = true;
      return E_INVALIDARG;
    }
    CComVariant(std::int32_t(index == 0 ? 1 : 5)).Detach(value);
    return S_OK;
  }

  // Works for any object with IKyaDbObject, a line of the drawing as well as a command's object.
  // The id stays null if the object has none to give, and null is then the key into values and
  // disabledFor.
  static KyDbObjectId idOf(IUnknown* object)
  {
    KyDbObjectId id;
    kyComQuery<IKyaDbObject>(object)->get_ObjectID(&id);
    return id;
  }

  // Keyed by object id, so one property object serves all the lines.
  std::map<KyDbObjectId, std::int32_t> values;
  std::set<KyDbObjectId> disabledFor;
  std::int32_t readOnlyProperty = 0;
  int sets = 0;
  bool askedPastTheList = false;
  CComPtr<IDynamicPropertyNotify2> mSink;

private:
  std::u16string mName;
  std::u16string mCategory;
  VARTYPE mType;
  bool mListed;
};

/// Two lines on layers A and B, selected; layer C exists too.
class KyPpPropertyPaletteTest : public ::testing::Test {
protected:
  // The working database comes first and the layers are added before the lines that are put on
  // them. The sink is advised last, so mSink->changed holds nothing of this preparation.
  void SetUp() override
  {
    hostApplicationServices()->setWorkingDatabase(&mDb);
    for (const char* name : {"A", "B", "C"}) {
      // Opened anew in each round, so the table is closed again before the next layer and before
      // the lines are added.
      KyDbOpenGuard<KyDbLayerTable> layers(mDb.layerTableId(), KyDbOpenMode::eForWrite);
      auto layer = std::make_unique<KyDbLayerTableRecord>();
      layer->setName(name);
      KyDbObjectId id;
      layers->add(std::move(layer), id);
    }
    mFirst = addLine("A", 10);
    mSecond = addLine("B", 20);
    select({mFirst, mSecond});
    kyppPaletteSet().Advise(mSink->GetUnknown(), &mCookie);
  }
  // The sink goes first, so it hears nothing of the clearing. Property managers, the command's
  // object and the selection are kept outside the fixture and would otherwise reach into the next
  // test. The working database is reset while mDb still exists, since the member is destroyed
  // after this.
  void TearDown() override
  {
    kyppPaletteSet().Unadvise(mCookie);
    kyppClearPropertyManagers();
    kyedSetIUnknownForCurrentCommand(nullptr);
    kyedSSSetFirst(nullptr, nullptr);
    hostApplicationServices()->setWorkingDatabase(nullptr);
  }

  KyDbObjectId addLine(const char* layer, double length)
  {
    KyDbOpenGuard<KyDbBlockTableRecord> space(mDb.modelSpaceId(), KyDbOpenMode::eForWrite);
    KyDbObjectId id;
    space->appendKyDbEntity(
        id, std::make_unique<KyDbLine>(KyGePoint3d(0, 0, 0), KyGePoint3d(length, 0, 0)));
    // The guard is a temporary that closes the line at the end of the statement, so the line is no
    // longer open when its id is returned.
    KyDbOpenGuard<KyDbLine>(id, KyDbOpenMode::eForWrite)->setLayer(layer);
    return id;
  }
  // Builds a set, makes it the current selection and frees it; the selection outlasts the freed
  // set. Without ids the set is empty, which the palette treats as nothing selected.
  static void select(const std::vector<KyDbObjectId>& ids)
  {
    ads_name set;
    kyedSSAdd(nullptr, nullptr, set);
    for (KyDbObjectId id : ids) {
      ads_name entity;
      kydbGetAdsName(entity, id);
      kyedSSAdd(entity, set, set);
    }
    kyedSSSetFirst(set, set);
    kyedSSFree(set);
  }
  std::string layerOf(KyDbObjectId id)
  {
    return KyDbOpenGuard<KyDbEntity>(id, KyDbOpenMode::eForRead)->layer();
  }
  // Registers the property for lines and returns it, so that a test can change its values and
  // states while the palette uses it.
  CComPtr<CComObject<LineProperty>> addProperty(std::u16string name, std::u16string category,
                                                VARTYPE type = VT_I4, bool listed = false)
  {
    auto property =
        CComObject<LineProperty>::create(std::move(name), std::move(category), type, listed);
    EXPECT_EQ(kyppPropertyManager(KyDbLine::desc())->AddProperty(property), S_OK);
    return property;
  }

  KyDbDatabase mDb;
  KyDbObjectId mFirst, mSecond;
  CComPtr<CComObject<EventSink>> mSink = CComObject<EventSink>::create();
  DWORD mCookie = 0;
};

TEST_F(KyPpPropertyPaletteTest, DifferingLayersVaryAndSharedValuesShow)
{
  // The lines lie on A and B, so the layer has no single value to show. Color and linetype were
  // left alone and are the same for both.
  EXPECT_EQ(kyppDump(kyppRows()), "General\n"
                                  "  Layer = *VARIES*\n"
                                  "  Color = BYLAYER\n"
                                  "  Linetype = ByLayer\n");
  select({mFirst});
  EXPECT_EQ(kyppRows()[0].value, "A");
  select({});
  EXPECT_TRUE(kyppRows().empty());
  EXPECT_EQ(kyppSetValue("Layer", "C"), "Nothing is selected.");
}

TEST_F(KyPpPropertyPaletteTest, SettingTheLayerMovesEveryObjectInOneUndoStep)
{
  KyDbUndoController& undo = *mDb.undoController();
  const std::size_t steps = undo.undoSteps();
  // Property names are matched without regard to case, so "layer" finds Layer.
  ASSERT_EQ(kyppSetValue("layer", "C"), "");
  EXPECT_EQ(layerOf(mFirst), "C");
  EXPECT_EQ(layerOf(mSecond), "C");
  // Two lines changed, but the count rises by one, so a single undo below brings both back to
  // their own layers. An open group would draw later changes into this step.
  EXPECT_EQ(undo.undoSteps(), steps + 1);
  EXPECT_FALSE(undo.isGroupOpen());
  EXPECT_EQ(kyppRows()[0].value, "C");
  // One event for the whole set, carrying the number of objects, and not one event per line.
  EXPECT_EQ(mSink->changed, (std::vector<std::int32_t>{2}));
  ASSERT_EQ(undo.undo(), Kymo::eOk);
  EXPECT_EQ(layerOf(mFirst), "A");
  EXPECT_EQ(layerOf(mSecond), "B");
}

TEST_F(KyPpPropertyPaletteTest, RefusedValuesChangeNothing)
{
  // SetUp makes layers A, B and C, so D is unknown. The color rows try both ends of the range and
  // a number with something behind it: "7x" must not pass as 7.
  const struct {
    const char* name;
    const char* property;
    const char* value;
    const char* why;
  } cases[] = {
      {"unknownLayer", "Layer", "D", "The drawing has no layer \"D\"."},
      {"colorPastTheIndex", "Color", "256", "A color is BYLAYER, BYBLOCK or 1-255."},
      {"colorZero", "Color", "0", "A color is BYLAYER, BYBLOCK or 1-255."},
      {"colorWithTail", "Color", "7x", "A color is BYLAYER, BYBLOCK or 1-255."},
      {"unknownLinetype", "Linetype", "DASHDOT9", "The drawing has no linetype \"DASHDOT9\"."},
      {"unknownProperty", "Height", "3", "The palette shows no property Height."},
  };
  const std::size_t steps = mDb.undoController()->undoSteps();
  for (const auto& c : cases) {
    EXPECT_EQ(kyppSetValue(c.property, c.value), c.why) << c.name;
    EXPECT_EQ(layerOf(mFirst), "A") << c.name;
  }
  // Compared after all the rows. A refused value must not leave even an empty step, or the user's
  // next undo would seem to do nothing.
  EXPECT_EQ(mDb.undoController()->undoSteps(), steps);
  EXPECT_TRUE(mSink->changed.empty());
}

TEST_F(KyPpPropertyPaletteTest, ColorsAndLinetypesSetByTheirWords)
{
  for (const char* index : {"1", "255", "3"}) {
    ASSERT_EQ(kyppSetValue("Color", index), "") << index;
    EXPECT_EQ(kyppRows()[1].value, index);
  }
  // Words are taken in any case and shown in the property's own spelling: BYBLOCK for a color,
  // ByBlock for a linetype.
  ASSERT_EQ(kyppSetValue("Color", "byblock"), "");
  EXPECT_EQ(kyppRows()[1].value, "BYBLOCK");
  ASSERT_EQ(kyppSetValue("Linetype", "BYBLOCK"), "");
  EXPECT_EQ(kyppRows()[2].value, "ByBlock");
}

TEST_F(KyPpPropertyPaletteTest, DynamicPropertiesShowWithCategoriesAndEnabledStates)
{
  auto width = addProperty(u"Width", u"Dimensions");
  auto kind = addProperty(u"Kind", u"Style", VT_I4, true);
  width->values = {{mFirst, 3}, {mSecond, 3}};
  kind->values = {{mFirst, 1}, {mSecond, 5}};
  // Kind is now disabled for one of the two lines. It stays listed but is marked, and its value
  // varies because 1 and 5 differ.
  kind->disabledFor = {mSecond};
  EXPECT_EQ(kyppDump(kyppRows()), "General\n"
                                  "  Layer = *VARIES*\n"
                                  "  Color = BYLAYER\n"
                                  "  Linetype = ByLayer\n"
                                  "Dimensions\n"
                                  "  Width = 3\n"
                                  "Style\n"
                                  "  Kind = *VARIES* (disabled)\n");
  select({mFirst});
  // The rows hold properties alone; the category headings appear only in the dump. Index 4 is
  // therefore Kind, after Layer, Color, Linetype and Width.
  EXPECT_EQ(kyppRows()[4].value, "Thin") << "a listed value shows by its name";
  EXPECT_TRUE(kyppRows()[4].enabled);
  // The name is turned into its listed value, so "Bold" arrives at the property as 5.
  ASSERT_EQ(kyppSetValue("kind", "Bold"), "");
  EXPECT_EQ(kind->values[mFirst], 5);
  EXPECT_EQ(kind->values[mSecond], 5) << "only the selected line was set";
  // A number not on the list is taken as it is; a listed value without a name shows as itself.
  ASSERT_EQ(kyppSetValue("Kind", "3"), "");
  EXPECT_EQ(kyppRows()[4].value, "3");
  // The palette must stop at the reported count of 2, even when it looks for 3, which the list
  // does not contain.
  EXPECT_FALSE(kind->askedPastTheList);
}

TEST_F(KyPpPropertyPaletteTest, DynamicValuesAreConvertedOrRefused)
{
  auto width = addProperty(u"Width", u"Dimensions");
  ASSERT_EQ(kyppSetValue("Width", "7"), "");
  EXPECT_EQ(width->values[mFirst], 7);
  EXPECT_EQ(width->values[mSecond], 7);
  // One set for each of the two selected lines.
  EXPECT_EQ(width->sets, 2);
  EXPECT_FALSE(mDb.undoController()->isGroupOpen()) << "the set's undo step is closed";
  // The text fails to convert before any line is set, so neither of them changes.
  EXPECT_EQ(kyppSetValue("Width", "wide"), "\"wide\" is no value of Width.");
  width->readOnlyProperty = 1;
  EXPECT_EQ(kyppSetValue("Width", "8"), "Width can't be changed now.");
  width->readOnlyProperty = 0;
  // One disabled line is enough to refuse the change for both. The first line is not set either,
  // which the unchanged count of 2 confirms after the three refusals.
  width->disabledFor = {mSecond};
  EXPECT_EQ(kyppSetValue("Width", "8"), "Width can't be changed now.");
  EXPECT_EQ(width->sets, 2);
}

TEST_F(KyPpPropertyPaletteTest, APropertyManagerCountsAndHandsOutItsProperties)
{
  auto width = addProperty(u"Width", u"Dimensions");
  auto kind = addProperty(u"Kind", u"Style");
  CComPtr<IKyPpPropertyManager> manager = kyppPropertyManager(KyDbLine::desc());
  std::int32_t count = 0;
  ASSERT_EQ(manager->GetDynamicPropertyCount(&count), S_OK);
  // Properties are numbered in the order they were added: Width is 0 and Kind is 1, so 2 is the
  // first index past the end.
  EXPECT_EQ(count, 2);
  EXPECT_EQ(manager->GetDynamicPropertyCount(nullptr), E_POINTER);
  CComPtr<IDynamicProperty2> second;
  ASSERT_EQ(manager->GetDynamicProperty(1, &second), S_OK);
  // The class has several bases, so its address is converted to the interface pointer before the
  // two are compared.
  EXPECT_EQ(second.p, static_cast<IDynamicProperty2*>(kind.p));
  for (std::int32_t past : {-1, 2}) {
    CComPtr<IDynamicProperty2> none;
    EXPECT_EQ(manager->GetDynamicProperty(past, &none), DISP_E_BADINDEX) << past;
    EXPECT_EQ(none.p, nullptr);
  }
  EXPECT_EQ(manager->AddProperty(nullptr), E_POINTER);
  // Removing null is answered as nothing to remove, while adding null is an error.
  EXPECT_EQ(manager->RemoveProperty(nullptr), S_FALSE);
  EXPECT_EQ(kyppPropertyManager(nullptr).p, nullptr);
  EXPECT_EQ(kyppPropertyManager(KyDbLine::desc()).p, manager.p) << "one manager per class";
  EXPECT_NE(width->mSink.p, nullptr) << "an added property gets the palette's sink";
}

TEST_F(KyPpPropertyPaletteTest, APropertyShowsOnlyWhenEveryObjectsClassHasIt)
{
  auto width = addProperty(u"Width", u"Dimensions");
  // The three built-in rows and Width.
  EXPECT_EQ(kyppRows().size(), 4u);
  // A second add is answered with S_FALSE and makes no second entry; the one removal below is
  // enough to bring the rows back to three.
  EXPECT_EQ(kyppPropertyManager(KyDbLine::desc())->AddProperty(width), S_FALSE);
  EXPECT_EQ(kyppPropertyManager(KyDbLine::desc())->RemoveProperty(width), S_OK);
  EXPECT_EQ(kyppRows().size(), 3u);
  EXPECT_EQ(width->mSink.p, nullptr) << "a removed property lets go of the palette's sink";
  // Added to the base class, lines show it too.
  kyppPropertyManager(KyDbEntity::desc())->AddProperty(width);
  EXPECT_EQ(kyppRows().size(), 4u);
  // A change the property reports makes the palette tell its sinks.
  ASSERT_NE(width->mSink.p, nullptr);
  width->mSink->OnChanged(width->GetUnknown());
  // The single entry comes from the reported change, with the two selected lines as its count.
  // Adding and removing the property sent no event to the sinks.
  EXPECT_EQ(mSink->changed, (std::vector<std::int32_t>{2}));
}

/// A command's object with a text, a number and a read-only property.
class WallObject : public KyDispatchImpl<> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  // A getter and a putter share their id and name, and the kind of call selects between them.
  // Handle is given a getter alone, which is what makes it read-only. The handlers capture this,
  // so they are valid as long as the object that holds the table.
  WallObject()
  {
    mTable
        .add(1, "StyleName", INVOKE_PROPERTYGET,
             [this](auto&, VARIANT* r) { return CComVariant(style).Detach(r); })
        .add(1, "StyleName", INVOKE_PROPERTYPUT,
             [this](auto& args, VARIANT*) {
               style = std::u16string(kyBstrView(args[0]->bstrVal));
               return S_OK;
             })
        .add(2, "Width", INVOKE_PROPERTYGET,
             [this](auto&, VARIANT* r) { return CComVariant(width).Detach(r); })
        .add(2, "Width", INVOKE_PROPERTYPUT,
             [this](auto& args, VARIANT*) {
               // Accepts a double and nothing else. Setting "0.3" on the palette works only
               // because the text is converted to the type the property holds.
               if (args[0]->vt != VT_R8)
                 return DISP_E_TYPEMISMATCH;
               width = args[0]->dblVal;
               return S_OK;
             })
        .add(3, "Handle", INVOKE_PROPERTYGET,
             [](auto&, VARIANT* r) { return CComVariant(u"2F").Detach(r); });
  }
  std::u16string style = u"Standard";
  double width = 0.25;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable{GUID_NULL};
};

TEST_F(KyPpPropertyPaletteTest, TheCommandsObjectTakesThePlaceOfTheSelection)
{
  auto wall = CComObject<WallObject>::create();
  kyedSetIUnknownForCurrentCommand(wall->GetUnknown());
  // Naming a command's object changes what the palette shows, so the sinks are told at once, with
  // a count of one object.
  EXPECT_EQ(mSink->changed, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(kyppDump(kyppRows()), "Command\n"
                                  "  StyleName = Standard\n"
                                  "  Width = 0.25\n"
                                  "  Handle = 2F (read-only)\n");
  ASSERT_EQ(kyppSetValue("width", "0.3"), "");
  EXPECT_DOUBLE_EQ(wall->width, 0.3) << "the text became the number the property holds";
  EXPECT_EQ(kyppSetValue("Width", "thick"), "\"thick\" is no value of Width.");
  EXPECT_EQ(kyppSetValue("Length", "3"), "The palette shows no property Length.");
  // Handle is listed and so is found, but it has no putter and the object turns the value down.
  // Length above is not found at all, hence the different message.
  EXPECT_EQ(kyppSetValue("Handle", "30"), "Handle refused \"30\".");
  EXPECT_EQ(layerOf(mFirst), "A") << "the selection is not touched meanwhile";
  // Clearing the object brings back the selection, which was kept meanwhile: the first row is
  // Layer again, varying between A and B.
  kyedSetIUnknownForCurrentCommand(nullptr);
  EXPECT_EQ(kyppRows()[0].value, "*VARIES*");
}

/// A command's object that stands for a line: one it holds in memory, else
/// the line of its id.
class LineCommandObject : public KyDispatchImpl<>, public IKyaDbObjectHolder, public IKyaDbObject {
public:
  using Interfaces = KyInterfaces<IDispatch, IKyaDbObjectHolder, IKyaDbObject>;
  // Name has a getter alone, so the dump marks it as read-only.
  LineCommandObject()
  {
    mTable.add(1, "Name", INVOKE_PROPERTYGET,
               [](auto&, VARIANT* r) { return CComVariant(u"Plan").Detach(r); });
  }
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = held;
    return S_OK;
  }
  // Counts the hand-backs, so the test can tell that a borrowed line is returned after use.
  HRESULT objectReturned(KyDbObject*) override
  {
    ++returned;
    return S_OK;
  }
  HRESULT get_ObjectID(KyDbObjectId* out) override
  {
    *out = id;
    return S_OK;
  }
  // A borrowed pointer: the test owns the line, and the line must outlive its use here. Null means
  // that the object stands for the line of its id.
  KyDbObject* held = nullptr;
  KyDbObjectId id;
  int returned = 0;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable{GUID_NULL};
};

TEST_F(KyPpPropertyPaletteTest, TheCommandsObjectShowsTheDynamicPropertiesOfItsObjectsClass)
{
  auto width = addProperty(u"Width", u"Dimensions");
  auto kind = addProperty(u"Kind", u"Style");
  // Never added to a database, so it has no id, and the properties are asked with the null id of
  // the command's object.
  KyDbLine inMemory(KyGePoint3d(0, 0, 0), KyGePoint3d(5, 0, 0));
  auto object = CComObject<LineCommandObject>::create();
  object->held = &inMemory;
  // Asked with the command's object, whose id is null while it holds its line.
  width->values[KyDbObjectId()] = 9;
  // Kind is disabled for the one object listed, so it is left out entirely instead of being shown
  // as disabled.
  kind->disabledFor = {KyDbObjectId()};
  kyedSetIUnknownForCurrentCommand(object->GetUnknown());
  EXPECT_EQ(kyppDump(kyppRows()), "Command\n"
                                  "  Name = Plan (read-only)\n"
                                  "Dimensions\n"
                                  "  Width = 9\n")
      << "a property disabled for the only object listed is none of its";
  EXPECT_GT(object->returned, 0) << "the held line is handed back";
  ASSERT_EQ(kyppSetValue("width", "4"), "");
  EXPECT_EQ(width->values[KyDbObjectId()], 4);
  // The map gives 0 for a key never set, so this shows that the value 4 went to the command's
  // object and not to the selected line.
  EXPECT_EQ(width->values[mFirst], 0) << "the selection is not touched meanwhile";
  EXPECT_EQ(kyppSetValue("Kind", "1"), "The palette shows no property Kind.");
  // Standing for a line of the drawing instead, it shows that line's values.
  object->held = nullptr;
  // The object is changed in place without being named to the editor again, so the rows must be
  // read from it afresh on every call.
  object->id = mFirst;
  width->values[mFirst] = 6;
  // Kind has to be disabled for this line too. It would otherwise be listed after Width, and
  // back() would no longer be Width.
  kind->disabledFor.insert(mFirst);
  EXPECT_EQ(kyppRows().back().value, "6");
}

TEST_F(KyPpPropertyPaletteTest, APropertyDisabledForEverySelectedObjectIsNotListed)
{
  auto kind = addProperty(u"Kind", u"Style");
  // Both selected lines are in the set, so no object is left for which the property could be
  // changed, and setting it fails as if it did not exist.
  kind->disabledFor = {mFirst, mSecond};
  EXPECT_EQ(kyppRows().size(), 3u);
  EXPECT_EQ(kyppSetValue("Kind", "1"), "The palette shows no property Kind.");
  kind->disabledFor = {mFirst};
  ASSERT_EQ(kyppRows().size(), 4u);
  EXPECT_FALSE(kyppRows()[3].enabled) << "disabled for one of them: shown disabled";
}

/// A command that asks for a text and, interrupted by a palette change, asks
/// again with a bare carriage return, as the create prompts do.
TEST_F(KyPpPropertyPaletteTest, ASetWhileAPromptWaitsInterruptsItWith5027)
{
  auto width = addProperty(u"Width", u"Dimensions");
  /// Sets a module's property on the palette while the first prompt waits.
  class PaletteUser : public KyEdInputSource {
  public:
    // Called when a prompt wants its text. The first call sets a property from inside the waiting
    // prompt and still answers "done", yet that prompt must end as interrupted. The second call
    // only answers.
    std::optional<std::string> answer(const std::string& prompt) override
    {
      prompts.push_back(prompt);
      if (prompts.size() == 1)
        why = kyppSetValue("Width", "4");
      return std::string("done");
    }
    std::vector<std::string> prompts;
    std::string why = "not set";
  } user;
  // The source is a local object, so the previous one must be put back before the test ends.
  KyEdInputSource* previous = kyedSetInputSource(&user);
  std::vector<int> results;
  // The command refers to the local results, which is why its group is removed again as soon as it
  // has run.
  kyedRegCmds()->addCommand("PALTEST", "WAITER", "WAITER", 0, [&results] {
    std::string text;
    int result = kyedGetString(0, "\nName: ", text);
    results.push_back(result);
    if (result == kKyEdModeless)
      results.push_back(kyedGetString(0, "\r", text));
  });
  kyedRegCmds()->run(*kyedRegCmds()->lookupGlobalCmd("WAITER"));
  kyedRegCmds()->removeGroup("PALTEST");
  kyedSetInputSource(previous);
  EXPECT_EQ(user.why, "");
  // The first prompt reports the interruption despite its answer, and the second ends normally:
  // one change interrupts one prompt.
  EXPECT_EQ(results, (std::vector<int>{kKyEdModeless, kKyEdNormal}));
  EXPECT_EQ(user.prompts, (std::vector<std::string>{"\nName: ", "\r"}));
  EXPECT_EQ(width->values[mSecond], 4);
}

TEST_F(KyPpPropertyPaletteTest, ASetWithNoCommandRunningInterruptsNoLaterPrompt)
{
  // Made before any command runs, so there is no waiting prompt to interrupt. If the interruption
  // were kept for later, the prompt below would return kKyEdModeless.
  ASSERT_EQ(kyppSetValue("Layer", "C"), "");
  KyEdInputSource* previous = nullptr;
  class Answer : public KyEdInputSource {
  public:
    std::optional<std::string> answer(const std::string&) override { return "x"; }
  } answer;
  previous = kyedSetInputSource(&answer);
  int result = 0;
  kyedRegCmds()->addCommand("PALTEST", "ASKER", "ASKER", 0, [&result] {
    std::string text;
    result = kyedGetString(0, "\nName: ", text);
  });
  kyedRegCmds()->run(*kyedRegCmds()->lookupGlobalCmd("ASKER"));
  kyedRegCmds()->removeGroup("PALTEST");
  kyedSetInputSource(previous);
  // The first prompt after the change takes its answer as usual.
  EXPECT_EQ(result, kKyEdNormal);
}

} // namespace
