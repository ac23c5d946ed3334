// QorToolLayoutTest.cpp - the layout tools' class levels, a 2d layout
// grid's shape in the tool's XML for each shape, taken from a dropped grid
// and applied shape first, and the block tool's scales and rotation.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComDispatch.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyPiDynamicProperty.h"
#include "QorCommonResources.h"
#include "QorDbBlockRef.h"
#include "QorDbLayoutGrid.h"
#include "QorDbObject.h"
#include "QorGeTolerance.h"
#include "QorToolApply.h"
#include "QorToolBlock.h"
#include "QorToolLayout.h"
#include "QorToolTestSupport.h"

namespace {

using namespace QorLayoutGridProperty;

/// An automation object of interface `I` over an element held in memory (or
/// bound to an id): values by id, the order they were put in, a not-carried
/// flag each; ids in `refused` refuse a put.
template <class I>
class Bag : public KyDispatchImpl<I>,
            public IKyaDbObject,
            public IKyaDbObjectHolder,
            public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<I, IKyaDbObject, IKyaDbObjectHolder, IKyPiPropertyState>;
  // Registers a getter and a putter for each id. The handlers capture this, so the bag must stay
  // at its address while its table is in use. The names are mere placeholders, since the tests
  // reach values by id.
  explicit Bag(const std::vector<DISPID>& ids) : mTable(I::iid)
  {
    for (DISPID id : ids) {
      const std::string name = "P" + std::to_string(id);
      mTable.add(
          id, name, INVOKE_PROPERTYGET, [this, id](const std::vector<VARIANT*>&, VARIANT* result) {
            // An id without a value fails instead of giving an empty variant, which lets a test
            // play a grid that lacks a property.
            const auto found = values.find(id);
            return found == values.end() ? E_FAIL : CComVariant(found->second).Detach(result);
          });
      mTable.add(id, name, INVOKE_PROPERTYPUT,
                 [this, id](const std::vector<VARIANT*>& args, VARIANT*) {
                   // A refused put is neither stored nor recorded, so the list of puts holds
                   // accepted ones only.
                   if (args.empty() || refused.count(id))
                     return E_INVALIDARG;
                   values[id] = CComVariant(*args[0]);
                   puts.push_back(id);
                   return S_OK;
                 });
    }
  }
  HRESULT get_ObjectID(KyDbObjectId* id) override
  {
    *id = boundId;
    return S_OK;
  }
  HRESULT SetObjectIds(KyDbObjectId id, KyDbObjectId, void*) override
  {
    // Only the first id is kept; heldObject goes on answering the element in memory, whatever id
    // is bound.
    boundId = id;
    return S_OK;
  }
  // Hands out a bare pointer that the bag still owns, so there is nothing to do when the object is
  // returned.
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = element.get();
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }
  // A key that is not a VT_I4 is answered as carried, since the comparison makes the whole
  // expression 0. SetNotCarried ignores such keys too.
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    // A property no one flagged or cleared is not carried.
    *notCarried = key.vt == VT_I4 && (!flags.count(key.lVal) || flags[key.lVal]);
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    if (key.vt == VT_I4)
      flags[key.lVal] = notCarried != 0;
    return S_OK;
  }

  std::map<DISPID, CComVariant> values;
  // True means not carried. An id absent from the map counts as not carried as well, so only an
  // explicit false makes a property carried.
  std::map<DISPID, bool> flags;
  std::set<DISPID> refused;
  // Ids in the order of the accepted puts, with repeats kept, so tests can check what was set
  // before what.
  std::vector<DISPID> puts;
  std::unique_ptr<KyDbObject> element;
  KyDbObjectId boundId;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
};

// The ids the grid answers through its own automation interface. The on-screen switch, the axis
// types and the two offset angles are absent because they go through the shared property objects.
const std::vector<DISPID> kGridIds = {kShape,    kWidth,        kDepth,        kAngle,      kXCount,
                                      kXSpacing, kXStartOffset, kInsideRadius, kXEndOffset, kYCount,
                                      kYSpacing, kYStartOffset, kYEndOffset,   kBayAngle};
using GridBag = Bag<IQorLayoutGrid2dAutomation>;

// Held in a function so that makeGrid, a plain function, can reach what a test prepared. TearDown
// clears it so that values do not carry over to the next test.
std::map<DISPID, CComVariant>& droppedValues()
{
  static std::map<DISPID, CComVariant> values;
  return values;
}

CComPtr<CComObject<GridBag>> gridBag()
{
  CComPtr<CComObject<GridBag>> made = CComObject<GridBag>::create(kGridIds);
  // A real grid sits behind the bag, so code that asks for the held object gets an element of the
  // right class.
  made->element = std::make_unique<QorDbLayoutGrid2d>();
  return made;
}

/// The shared service handing out a test property for each dynamic property
/// of the grid and block-reference classes, registered while it lives.
class PropertyService : public IQorCommonResourcesService {
public:
  using Interfaces = KyInterfaces<IQorCommonResourcesService>;
  HRESULT userLeft(BSTR) override { return S_OK; }
  HRESULT classFlags(BSTR, std::int32_t* flags) override
  {
    *flags = 0;
    return S_OK;
  }
  // Looks the property up by class name, converted to UTF-8, together with its id. An unknown pair
  // gives S_FALSE and leaves the out pointer as it was.
  HRESULT getPropertyHandler(BSTR name, std::int32_t id, IUnknown** handler) override
  {
    std::string text;
    kyUtf8FromUtf16(kyBstrView(name), text);
    const auto found = properties.find({text, id});
    if (found == properties.end())
      return S_FALSE;
    return found->second->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(handler));
  }
  // Static because the class factory makes a new service object for each request; all of them, and
  // the tests, must see the same properties.
  static inline std::map<std::pair<std::string, DISPID>, CComPtr<CComObject<QorTestToolProperty>>>
      properties;
};

// Fills the property map and registers the service on construction, then undoes both on
// destruction, so its lifetime bounds the time in which tools can find these properties.
struct SharedProperties {
  SharedProperties()
  {
    for (DISPID id :
         {kDimensionsOnScreen, kXAxisType, kYAxisType, kStartOffsetAngle, kEndOffsetAngle})
      PropertyService::properties[{"QorDbLayoutGrid2d", id}] =
          CComObject<QorTestToolProperty>::create();
    // The layer properties are filed under the entity class, not the grid's, so a lookup must use
    // that name.
    for (DISPID id : {kQorLayerKeyProperty, kQorLayerOverrideProperty})
      PropertyService::properties[{"QorDbEntity", id}] = CComObject<QorTestToolProperty>::create();
    for (DISPID id :
         {QorToolBlock::kScaleOnScreen, QorToolBlock::kRotationOnScreen, QorToolBlock::kRotation})
      PropertyService::properties[{"QorDbBlockRef", id}] =
          CComObject<QorTestToolProperty>::create();
    registered =
        kyComRegisterClass(kQorCommonResourcesServiceClsid, "", [](REFIID iid, void** out) {
          return CComObject<PropertyService>::create()->QueryInterface(iid, out);
        });
  }
  ~SharedProperties()
  {
    // The palette lets go of its tools before the service is unregistered and the common resources
    // are released; the map goes last, so the properties outlive that work.
    kytcPalette().clear();
    kyComUnregisterClass(kQorCommonResourcesServiceClsid);
    qorReleaseCommonResources();
    PropertyService::properties.clear();
  }
  // A constructor cannot use a fatal assertion, so the result is kept here and SetUp checks it.
  HRESULT registered = E_FAIL;
};

/// A grid tool whose held object is a bag over a grid in memory.
class GridTool : public QorToolLayoutGridBase {
public:
  bool createHeldObject() override
  {
    // A repeated call keeps the existing bag, so values and refusals set by a test survive a
    // second load.
    if (!heldGrid)
      heldGrid = gridBag()->GetUnknown();
    return true;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbLayoutGrid2d::desc();
    return true;
  }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  CComObject<GridBag>& bag()
  {
    // The downcast holds only because heldGrid is made by gridBag. The queried pointer is released
    // at the end of the statement, yet the reference stays good because heldGrid keeps the bag
    // alive. Call it only once the held object exists.
    return *static_cast<CComObject<GridBag>*>(
        static_cast<GridBag*>(kyComQuery<IQorLayoutGrid2dAutomation>(heldGrid).p));
  }
};

constexpr CLSID kTestGridClass = {
    0x2F6C0B31, 0x74A2, 0x4D0E, {0x8B, 0x5A, 0x61, 0x0E, 0x3C, 0x92, 0x47, 0x1D}};

/// The grid automation of the element library, as far as the tests ask: a
/// grid bound by its id answers the values of `droppedValues`.
HRESULT makeGrid(REFIID iid, void** out)
{
  CComPtr<CComObject<GridBag>> made = gridBag();
  // The values are copied when the object is made, so a test must fill droppedValues before it
  // drops the file.
  made->values = droppedValues();
  // The bag does not list the entity automation interface among its own, so a request for it is
  // answered with the bag's IUnknown.
  return made->QueryInterface(iid == kQorEntityAutomationIid ? IID_IUnknown : iid, out);
}

class QorToolLayoutTest : public QorToolPaletteTest {
protected:
  void SetUp() override
  {
    QorToolPaletteTest::SetUp();
    // The service was registered while the fixture was being constructed, because mShared has a
    // member initializer; here only the result is checked.
    ASSERT_EQ(mShared->registered, S_OK);
    ASSERT_EQ(kyComRegisterClass(kTestGridClass, "Qor.LayoutGrid2d", makeGrid), S_OK);
  }
  void TearDown() override
  {
    // The tools go first, as they may hold property objects and bags; only then are the shared
    // properties and the grid class taken away.
    mTools.clear();
    mShared.reset();
    kyComUnregisterClass(kTestGridClass);
    droppedValues().clear();
    QorToolPaletteTest::TearDown();
  }
  /// A new grid tool loaded from the data element's text.
  GridTool& loadGrid(const std::string& data)
  {
    auto* made = new GridTool;
    CComPtr<IKymoTool> held;
    // The query takes the reference that mTools then keeps, so the returned tool stays valid until
    // TearDown.
    made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&held));
    mTools.push_back(held);
    // Kept in a member so that a test can load the same data again. Each load replaces it, so
    // nodes taken from an earlier load must not be used after another one. The trailing underscore
    // sets it apart from mDocument, the drawing's document.
    mDocument_ = std::make_unique<pugi::xml_document>();
    pugi::xml_node node = mDocument_->append_child("Data");
    pugi::xml_document parsed;
    // The text holds several elements side by side, so it is wrapped in one root for parsing, and
    // its children are then copied under the node the tool loads.
    parsed.load_string(("<Data>" + data + "</Data>").c_str());
    for (pugi::xml_node child : parsed.child("Data").children())
      node.append_copy(child);
    EXPECT_EQ(held->load(node), S_OK);
    return *made;
  }
  static CComPtr<IUnknown> property(const char* cls, DISPID id)
  {
    // The pair must be one that SharedProperties registers; for any other, the subscript would add
    // an empty pointer to the map and this would call through it.
    return CComPtr<IUnknown>(PropertyService::properties[{cls, id}]->GetUnknown());
  }

  std::unique_ptr<SharedProperties> mShared = std::make_unique<SharedProperties>();
  std::vector<CComPtr<IKymoTool>> mTools;
  std::unique_ptr<pugi::xml_document> mDocument_;
};

// Serves as both input and expected output, so element order, number format and the -1 for a
// switch that is on must match what the tool writes.
constexpr const char* kRectangular =
    "<QorDbLayoutGrid2d><Shape>0</Shape><Dimensions><OnScreen>-1</OnScreen><Width>10</Width>"
    "<Depth>20</Depth></Dimensions><XAxis><Type>2</Type><Count>3</Count><Spacing>4</Spacing>"
    "<StartOffset>0.5</StartOffset><EndOffset>0.25</EndOffset></XAxis><YAxis><Type>1</Type>"
    "<Count>5</Count><Spacing>6</Spacing><StartOffset>0.75</StartOffset><EndOffset>0.125"
    "</EndOffset></YAxis></QorDbLayoutGrid2d>";
// A radial grid has Angle where the rectangular one has Depth, InsideRadius in place of the X
// start offset, BayAngle in place of the Y spacing, and offset angles in place of the Y offsets.
constexpr const char* kRadial =
    "<QorDbLayoutGrid2d><Shape>1</Shape><Dimensions><OnScreen>0</OnScreen><Width>10</Width>"
    "<Angle>90</Angle></Dimensions><XAxis><Type>2</Type><Count>3</Count><Spacing>4</Spacing>"
    "<InsideRadius>1.5</InsideRadius><EndOffset>0.25</EndOffset></XAxis><YAxis><Type>1</Type>"
    "<Count>5</Count><BayAngle>15</BayAngle><StartOffsetAngle>5</StartOffsetAngle>"
    "<EndOffsetAngle>7</EndOffsetAngle></YAxis></QorDbLayoutGrid2d>";

TEST_F(QorToolLayoutTest, EachShapeWritesAndReadsOnlyItsOwnRows)
{
  struct Case {
    const char* name;
    std::string xml;
    std::string saved;
  };
  // Rows of the other shape in the XML are not read, so not written back.
  const std::string radialWithRectangularRows =
      std::string(kRadial).insert(std::string(kRadial).find("</Dimensions>"), "<Depth>9</Depth>");
  // In the last case shape 2 keeps the width of 10 and the count of 3, which the other shapes
  // share, and drops the depth, the angle and the inside radius.
  const Case cases[] = {
      {"rectangular", kRectangular, kRectangular},
      {"radial", kRadial, kRadial},
      {"a radial grid skips the depth", radialWithRectangularRows, kRadial},
      {"another shape has only the rows of every shape",
       "<QorDbLayoutGrid2d><Shape>2</Shape><Dimensions><Width>10</Width><Depth>9</Depth>"
       "<Angle>90</Angle></Dimensions><XAxis><Count>3</Count><InsideRadius>1</InsideRadius>"
       "</XAxis></QorDbLayoutGrid2d>",
       "<QorDbLayoutGrid2d><Shape>2</Shape><Dimensions><Width>10</Width></Dimensions><XAxis>"
       "<Count>3</Count></XAxis></QorDbLayoutGrid2d>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GridTool& tool = loadGrid(c.xml + "<Units>mm</Units>");
    EXPECT_EQ(saved(&tool), "<Data>" + c.saved + "<Units>mm</Units></Data>");
    // Saving a second time must give the same text, which shows that saving changes nothing in the
    // tool.
    EXPECT_EQ(saved(&tool), "<Data>" + c.saved + "<Units>mm</Units></Data>") << "saved again";
  }
}

TEST_F(QorToolLayoutTest, TheSwitchAndTheAxisTypesGoThroughTheirPropertiesAsTheirTypes)
{
  GridTool& tool = loadGrid(std::string(kRadial) + "<Units>mm</Units>");
  // A test property keeps one value per object, keyed by the object's IUnknown, so this pointer
  // selects the values that belong to this tool's grid.
  IUnknown* held = tool.bag().GetUnknown();
  const auto valueOf = [&](DISPID id) {
    // The subscript answers an empty variant for a value never set, so a missing put shows up as a
    // wrong type instead of an exception.
    return PropertyService::properties[{"QorDbLayoutGrid2d", id}]->values[held];
  };
  EXPECT_EQ(valueOf(kDimensionsOnScreen).vt, VT_BOOL);
  EXPECT_EQ(valueOf(kDimensionsOnScreen).boolVal, VARIANT_FALSE);
  EXPECT_EQ(valueOf(kXAxisType).vt, VT_I4);
  EXPECT_EQ(valueOf(kXAxisType).lVal, 2);
  EXPECT_EQ(valueOf(kStartOffsetAngle).vt, VT_R8);
  EXPECT_EQ(valueOf(kEndOffsetAngle).dblVal, 7);
  // Compares identity: the tool must hand out the very object the service holds, not a copy.
  EXPECT_EQ(tool.propertyObject(QorToolLayoutGridBase::kXType),
            property("QorDbLayoutGrid2d", kXAxisType));
  EXPECT_FALSE(tool.isPropertyObjectFlagged(tool.propertyObject(QorToolLayoutGridBase::kXType)));
  EXPECT_EQ(tool.layerKeyProperty(), property("QorDbEntity", kQorLayerKeyProperty))
      << "a geometric tool's layer key too";
}

TEST_F(QorToolLayoutTest, LengthsAreConvertedButTheInsideRadiusIsNot)
{
  setDrawingUnit(QorLinearUnit::kMillimeters);
  GridTool& tool = loadGrid("<QorDbLayoutGrid2d><Shape>1</Shape><Dimensions><Width>2</Width>"
                            "<Angle>90</Angle></Dimensions><XAxis><InsideRadius>1.5"
                            "</InsideRadius></XAxis></QorDbLayoutGrid2d><Units>inch</Units>");
  // Two inches in a millimetre drawing are 2 * 25.4 = 50.8. The inside radius of 1.5 stays as it
  // is even though the same data names inches.
  EXPECT_DOUBLE_EQ(tool.bag().values[kWidth].dblVal, 50.8);
  EXPECT_EQ(tool.bag().values[kInsideRadius].dblVal, 1.5);
  EXPECT_EQ(tool.bag().values[kAngle].dblVal, 90) << "an angle is no length";
  // The text is written in the drawing's unit, so Units changes from inch to mm along with the
  // converted width.
  EXPECT_EQ(saved(&tool), "<Data><QorDbLayoutGrid2d><Shape>1</Shape><Dimensions><Width>50.8"
                          "</Width><Angle>90</Angle></Dimensions><XAxis><InsideRadius>1.5"
                          "</InsideRadius></XAxis></QorDbLayoutGrid2d><Units>mm</Units></Data>");
}

TEST_F(QorToolLayoutTest, AMissingShapeLoadsRectangularAndCarriesIt)
{
  GridTool& tool = loadGrid("<QorDbLayoutGrid2d><Dimensions><Width>3</Width></Dimensions>"
                            "</QorDbLayoutGrid2d><Units>mm</Units>");
  EXPECT_EQ(tool.bag().values[kShape].lVal, 0);
  EXPECT_FALSE(tool.isPropertyFlagged(kShape));
  EXPECT_TRUE(tool.isPropertyFlagged(kDepth)) << "not named, so not carried";
  // The shape row appears although the input had none, because loading put 0 and marked it
  // carried; the depth, never named, stays out.
  EXPECT_EQ(saved(&tool), "<Data><QorDbLayoutGrid2d><Shape>0</Shape><Dimensions><Width>3"
                          "</Width></Dimensions></QorDbLayoutGrid2d><Units>mm</Units></Data>");
}

TEST_F(QorToolLayoutTest, AnUnreadableRowIsSkippedAndARefusedValueStopsTheTool)
{
  GridTool& tool = loadGrid("<QorDbLayoutGrid2d><Dimensions><Width>wide</Width><Depth>2</Depth>"
                            "</Dimensions></QorDbLayoutGrid2d><Units>mm</Units>");
  EXPECT_TRUE(tool.isPropertyFlagged(kWidth));
  EXPECT_FALSE(tool.isPropertyFlagged(kDepth));
  // A number that cannot be read only leaves its row not carried; it does not count as a failed
  // load.
  EXPECT_EQ(tool.loadFailureFlags(), 0u);
  tool.bag().refused = {kDepth};
  // Loads the same data into the same bag, which now answers the depth with E_INVALIDARG. The load
  // still returns S_OK, so the failure shows only in the flags.
  ASSERT_EQ(tool.load(mDocument_->child("Data")), S_OK);
  EXPECT_EQ(tool.loadFailureFlags(), 1u) << "the grid refused the depth";
}

TEST_F(QorToolLayoutTest, ApplyingSetsTheShapeAndTheAxisTypesBeforeTheRest)
{
  GridTool& tool = loadGrid(std::string(kRectangular) + "<Units>mm</Units>");
  // A second bag plays the object being applied to, so its list of puts starts empty and holds
  // nothing from loading the tool.
  CComPtr<CComObject<GridBag>> target = gridBag();
  ASSERT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 1, 0));
  // Makes sure the list is long enough for the range of three taken below.
  ASSERT_GE(target->puts.size(), 4u);
  EXPECT_EQ(std::vector<DISPID>(target->puts.begin(), target->puts.begin() + 3),
            (std::vector<DISPID>{kShape, kWidth, kDepth}))
      << "the shape before the width; the radial angle is not carried";
  const CComPtr<IUnknown> xType = property("QorDbLayoutGrid2d", kXAxisType);
  // The axis types bypass the target's own puts, so they are checked in the shared property under
  // the target's key. With at(), a type that was never set throws instead of adding an empty
  // entry.
  const auto& xTypes = PropertyService::properties[{"QorDbLayoutGrid2d", kXAxisType}]->values;
  EXPECT_EQ(xTypes.at(target->GetUnknown()).lVal, 2);
  std::vector<std::pair<DISPID, IUnknown*>> priority;
  // The list is filled even though the call answers E_NOTIMPL, so its content must be checked
  // apart from the result. The axis types are its last two entries and are known by their property
  // objects.
  EXPECT_EQ(tool.priorityProperties(priority), E_NOTIMPL) << "the base's answer";
  ASSERT_EQ(priority.size(), 6u);
  EXPECT_EQ(priority[4].second, xType);
  EXPECT_EQ(priority[5].second, property("QorDbLayoutGrid2d", kYAxisType));
}

/// A drawing file whose first entity is a 2d layout grid of the shape.
std::string gridDrawing(const std::filesystem::path& file, int shape)
{
  std::filesystem::create_directories(file.parent_path());
  KyDbDatabase drawing;
  auto grid = std::make_unique<QorDbLayoutGrid2d>();
  // The shape must be set before the grid is moved into the space, since the pointer is empty
  // afterwards.
  EXPECT_EQ(grid->setShapeType(shape), Kymo::eOk);
  KyDbOpenGuard<KyDbBlockTableRecord> space = qorOpenModelSpace(KyDbOpenMode::eForWrite, &drawing);
  KyDbObjectId id;
  EXPECT_EQ(space->appendKyDbEntity(id, std::move(grid)), Kymo::eOk);
  // The space is closed before saving, so the file is written with no record still open for
  // writing.
  space->close();
  EXPECT_EQ(drawing.saveAs(file.string()), Kymo::eOk);
  return file.string();
}

TEST_F(QorToolLayoutTest, ADroppedGridGivesItsShapeUnlessItIsOfShapeThree)
{
  // These values describe a radial grid that also reports a depth, which a radial tool must not
  // take. The X spacing is left out on purpose, to show that the tool's own value then stays.
  droppedValues() = {{kShape, CComVariant(1)},          {kWidth, CComVariant(12.0)},
                     {kDepth, CComVariant(5.0)},        {kAngle, CComVariant(60.0)},
                     {kInsideRadius, CComVariant(2.0)}, {kYStartOffset, CComVariant(4.0)},
                     {kYEndOffset, CComVariant(6.0)},   {kXCount, CComVariant(3)}};
  const auto drop = [&](GridTool& tool, const std::string& file) {
    // The effect starts as a copy, so a result of none can only have been set by the tool.
    DROPEFFECT effect = DROPEFFECT_COPY;
    CComPtr<IDataObject> drag = kytcFileDrag(file);
    EXPECT_EQ(tool.DragEnter(drag, 0, {}, &effect), S_OK);
    EXPECT_EQ(tool.Drop(drag, 0, {}, &effect), S_OK);
    return effect;
  };
  // The automation values say shape 1 in both drops, so this refusal must come from the grid
  // stored in the file, which is a custom one.
  GridTool& refusing = loadGrid(std::string(kRectangular) + "<Units>mm</Units>");
  EXPECT_EQ(drop(refusing, gridDrawing(folder() / "custom.qdf", QorImpLayoutGrid2d::kCustom)),
            DROPEFFECT_NONE);
  EXPECT_EQ(refusing.bag().values[kWidth].dblVal, 10) << "the tool keeps its grid";
  GridTool& taking = loadGrid(std::string(kRectangular) + "<Units>mm</Units>");
  EXPECT_EQ(drop(taking, gridDrawing(folder() / "radial.qdf", QorImpLayoutGrid2d::kRadial)),
            DROPEFFECT_COPY);
  // The tool began as a rectangular grid, so what the radial grid does not supply is still the old
  // value: the depth is 20 from the tool's data, not 5 from the drop, and the spacing is 4.
  std::map<DISPID, CComVariant>& values = taking.bag().values;
  EXPECT_EQ(values[kShape].lVal, 1);
  EXPECT_EQ(values[kWidth].dblVal, 12);
  EXPECT_EQ(values[kAngle].dblVal, 60) << "the radial grid's angle";
  EXPECT_EQ(values[kDepth].dblVal, 20) << "not the rectangular depth";
  EXPECT_EQ(values[kInsideRadius].dblVal, 2);
  EXPECT_EQ(values[kXSpacing].dblVal, 4) << "a value the grid lacks leaves the tool's";
  IUnknown* held = taking.bag().GetUnknown();
  const auto angle = [&](DISPID id) {
    return PropertyService::properties[{"QorDbLayoutGrid2d", id}]->values[held];
  };
  EXPECT_EQ(angle(kStartOffsetAngle).dblVal, 4) << "read from the Y-axis start offset";
  EXPECT_EQ(angle(kEndOffsetAngle).dblVal, 6);
}

TEST_F(QorToolLayoutTest, TheClassLevelsKeepTheirPlaceInTheTree)
{
  struct Case {
    const KyRxClass* cls;
    const char* parent;
  };
  const Case cases[] = {
      {QorToolLayout::desc(), "QorToolGeo"},
      {QorToolCellLayout::desc(), "QorToolLayout"},
      {QorToolGridAssembly::desc(), "QorToolCellLayout"},
      {QorToolLayoutGridBase::desc(), "QorToolCellLayout"},
      {QorToolVolumeLayoutBase::desc(), "QorToolCellLayout"},
      {QorToolBlock::desc(), "QorToolGeo"},
  };
  for (const Case& c : cases) {
    // Checked ahead of the trace, which already needs the class to read its name.
    ASSERT_NE(c.cls, nullptr);
    SCOPED_TRACE(c.cls->name());
    // Looking the class up by name must lead back to the same descriptor, which shows that it is
    // registered and not merely described.
    EXPECT_EQ(kyrxFindClass(c.cls->name()), c.cls);
    ASSERT_NE(c.cls->myParent(), nullptr);
    EXPECT_EQ(c.cls->myParent()->name(), c.parent);
  }
  const KyRxClass* first = QorToolVolumeLayoutBase::desc();
  // Registering again must neither replace the descriptor nor the entry found by name, as other
  // code may hold the pointer.
  QorToolVolumeLayoutBase::rxInit();
  EXPECT_EQ(QorToolVolumeLayoutBase::desc(), first) << "a second registration keeps the first";
  EXPECT_EQ(kyrxFindClass("QorToolVolumeLayoutBase"), first);
}

using BlockBag = Bag<IQorBlockRefAutomation>;

/// A block tool whose held object is a bag over a block reference in memory.
class BlockTool : public QorToolBlock {
public:
  bool createHeldObject() override
  {
    // As in the grid tool, a repeated call keeps the bag. Only the three scales are values of the
    // bag; the rotation and the two switches go through shared properties.
    if (!mHeld) {
      CComPtr<CComObject<BlockBag>> made = CComObject<BlockBag>::create(
          std::vector<DISPID>(std::begin(kScaleIds), std::end(kScaleIds)));
      made->element = std::make_unique<QorDbBlockRef>();
      mHeld = made->GetUnknown();
    }
    return true;
  }
  // The held object lives in this class's own member, so the tool reaches it through this
  // override. It answers false while nothing is held.
  bool propertyStateInterface(CComPtr<IUnknown>& held, bool) override
  {
    held = mHeld;
    return mHeld != nullptr;
  }
  bool releaseHeldObject() override
  {
    // After this the next createHeldObject makes a fresh bag, and references returned earlier by
    // bag() must no longer be used.
    mHeld.Release();
    return true;
  }
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbBlockRef::desc();
    return true;
  }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  CComObject<BlockBag>& bag()
  {
    return *static_cast<CComObject<BlockBag>*>(
        static_cast<BlockBag*>(kyComQuery<IQorBlockRefAutomation>(mHeld).p));
  }

private:
  CComPtr<IUnknown> mHeld;
};

// Builds on the layout fixture for its shared property service, its list of tools and its order of
// teardown.
class QorToolBlockTest : public QorToolLayoutTest {
protected:
  BlockTool& loadBlock(const std::string& data)
  {
    auto* made = new BlockTool;
    CComPtr<IKymoTool> held;
    made->QueryInterface(IKymoTool::iid, reinterpret_cast<void**>(&held));
    mTools.push_back(held);
    mDocument_ = std::make_unique<pugi::xml_document>();
    // The wrapped text is parsed straight into the kept document, and the check reports malformed
    // test data here instead of as a puzzling load result.
    EXPECT_TRUE(mDocument_->load_string(("<Data>" + data + "</Data>").c_str()));
    EXPECT_EQ(held->load(mDocument_->child("Data")), S_OK);
    return *made;
  }
  static CComVariant blockValue(DISPID id, BlockTool& tool)
  {
    // Values are keyed by the bag's identity, so several tools loaded in one test do not see each
    // other's. A value never set comes back as an empty variant.
    return PropertyService::properties[{"QorDbBlockRef", id}]->values[tool.bag().GetUnknown()];
  }
};

TEST_F(QorToolBlockTest, OnlyTheCarriedScalesAndSettingsAreWritten)
{
  struct Case {
    const char* name;
    const char* xml;
    const char* saved; // null: the XML itself
  };
  // In the last case the switch is read from 1 but written as -1, since it is held as a
  // VARIANT_BOOL. With no text in the element, no rotation value is written either.
  const Case cases[] = {
      {"an X scale only", "<QorDbBlockRef><Scale><X>2</X></Scale></QorDbBlockRef>", nullptr},
      {"everything",
       "<QorDbBlockRef><Scale SpecOnScrn=\"-1\"><X>2</X><Y>3</Y><Z>4</Z></Scale>"
       "<Rotation SpecOnScrn=\"0\">45</Rotation></QorDbBlockRef>",
       nullptr},
      {"a switch without its value", "<QorDbBlockRef><Rotation SpecOnScrn=\"1\"/></QorDbBlockRef>",
       "<QorDbBlockRef><Rotation SpecOnScrn=\"-1\"/></QorDbBlockRef>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BlockTool& tool = loadBlock(std::string(c.xml) + "<Units>mm</Units>");
    EXPECT_EQ(saved(&tool),
              "<Data>" + std::string(c.saved ? c.saved : c.xml) + "<Units>mm</Units></Data>");
  }
}

TEST_F(QorToolBlockTest, AnOnScreenSwitchIsOnForAnyIntegerButZero)
{
  // Drawing and data differ in unit on purpose: a scale treated as a length would become 2.5 *
  // 25.4 = 63.5 instead of staying 2.5.
  setDrawingUnit(QorLinearUnit::kMillimeters);
  for (const char* text : {"0", "1", "-1", "7", "x"}) {
    SCOPED_TRACE(text);
    BlockTool& tool = loadBlock(std::string("<QorDbBlockRef><Scale SpecOnScrn=\"") + text +
                                "\"><X>2.5</X></Scale><Rotation>30</Rotation></QorDbBlockRef>"
                                "<Units>inch</Units>");
    const CComVariant on = blockValue(QorToolBlock::kScaleOnScreen, tool);
    EXPECT_EQ(on.vt, VT_BOOL);
    // Text without digits is read as 0, so "x" switches off just like "0", while 1, -1 and 7 all
    // switch on.
    const bool zero = std::string(text) == "0" || std::string(text) == "x";
    EXPECT_EQ(on.boolVal, zero ? VARIANT_FALSE : VARIANT_TRUE);
    EXPECT_EQ(tool.bag().values[QorToolBlock::kScaleIds[0]].dblVal, 2.5) << "no unit conversion";
    EXPECT_EQ(blockValue(QorToolBlock::kRotation, tool).dblVal, 30);
    // Y was not named in the data, so it is not carried. Neither is the rotation's switch,
    // although the rotation has a value, because its attribute is missing.
    EXPECT_TRUE(tool.isPropertyFlagged(QorToolBlock::kScaleIds[1]));
    EXPECT_TRUE(tool.isPropertyObjectFlagged(tool.rotationOnScreenProperty()));
  }
}

TEST_F(QorToolBlockTest, ADrawingFileDraggedOverTheToolGivesNoDropEffect)
{
  // Gives the saved drawing an entity that a mass element tool can take; without it the first case
  // would prove little.
  addBox("10,0");
  const std::string file = (folder() / "box.qdf").string();
  // The folder has to exist before the drawing is saved into it.
  std::filesystem::create_directories(folder());
  ASSERT_EQ(mDocument->database()->saveAs(file), Kymo::eOk);
  BlockTool& block = loadBlock("<Units>mm</Units>");
  CComPtr<IKymoTool> mass = makeTool();
  struct Case {
    const char* name;
    IDropTarget* target;
    DROPEFFECT effect;
  };
  // Both tools get the same file and the same starting effect, so the different answers come from
  // the tools. The first needs the cast because the drop target is reached through the tool's base
  // class, not through IKymoTool.
  const Case cases[] = {
      {"another tool takes it", static_cast<QorToolBase*>(mass.p), DROPEFFECT_COPY},
      {"the block tool does not", &block, DROPEFFECT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DROPEFFECT effect = DROPEFFECT_COPY;
    EXPECT_EQ(c.target->DragEnter(kytcFileDrag(file), 0, {}, &effect), S_OK);
    EXPECT_EQ(effect, c.effect);
    // No drop follows, so leaving ends the drag that DragEnter began.
    c.target->DragLeave();
  }
}

} // namespace
