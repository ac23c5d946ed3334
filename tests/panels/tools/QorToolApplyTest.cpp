// QorToolApplyTest.cpp - a tool's carried settings copied onto objects: the
// not-carried flags, the priority and creation-only properties, objects of
// another class, the document's tool and the apply command.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KyAxDbObject.h"
#include "KyComDispatch.h"
#include "KyComRegistry.h"
#include "KyDbDatabase.h"
#include "KyDbDictionary.h"
#include "KyDbLine.h"
#include "KyEdSelection.h"
#include "KyEdTestInput.h"
#include "KyPiDynamicProperty.h"
#include "QorCoreServices.h"
#include "QorDbMassElem.h"
#include "QorDispRepMgr.h"
#include "QorGsDrawable.h"
#include "QorPanelsDocReactor.h"
#include "QorToolApply.h"
#include "QorToolTestSupport.h"

namespace {

// Copies a tool's settings onto objects in memory and in the drawing, and checks which values
// arrive, in what order, and which of the tool's hooks run. Recorder can be either side of a copy:
// it logs the properties put into it, and its flags mark a property as not carried. RecordingTool
// holds a Recorder as its source, hands out the priority and creation-only lists that a test sets,
// and logs its hooks. Later tests reach the tool through the document's record of the tool last
// used, which has to be set before the document helpers or the apply command find one, and through
// the command itself.
constexpr IID kRecorderInterface = {
    0x5D3A0C11, 0x2B44, 0x4E61, {0x8F, 0x20, 0x31, 0x7A, 0x55, 0x0C, 0x9B, 0x01}};
constexpr const char* kNames[] = {"Width", "Depth", "Height"};

/// An automation object over an element of any class held in memory: three
/// numbers, the order they were put in, and a not-carried flag each.
class Recorder : public KyDispatchImpl<IDispatch>,
                 public IKyaDbObjectHolder,
                 public IKyPiPropertyState {
public:
  using Interfaces = KyInterfaces<IDispatch, IKyaDbObjectHolder, IKyPiPropertyState>;
  Recorder() : mTable(kRecorderInterface)
  {
    // Property ids start at 1 and the arrays at 0: Width is id 1 in values[0], Height is id 3 in
    // values[2]. The handlers capture the index by value, since they run long after the loop, and
    // the object by pointer, which holds because the table is its own member.
    for (int i = 0; i < 3; ++i) {
      mTable.add(i + 1, kNames[i], INVOKE_PROPERTYGET,
                 [this, i](const std::vector<VARIANT*>&, VARIANT* result) {
                   return CComVariant(values[i]).Detach(result);
                 });
      mTable.add(i + 1, kNames[i], INVOKE_PROPERTYPUT,
                 [this, i](const std::vector<VARIANT*>& args, VARIANT*) {
                   CComVariant value;
                   // The argument is converted to a double first, so other numeric variants are
                   // accepted too. A missing or unconvertible one returns before the value or the
                   // log changes.
                   if (args.empty() || FAILED(VariantChangeType(&value, args[0], 0, VT_R8)))
                     return DISP_E_TYPEMISMATCH;
                   values[i] = value.dblVal;
                   // Logs the id, not the array index, so the expected lists in the tests are made
                   // of the ids 1 to 3.
                   puts.push_back(i + 1);
                   return S_OK;
                 });
    }
  }
  // Lends the element without giving up ownership, which is why objectReturned has nothing to do.
  // A recorder without an element still answers S_OK, with a null object.
  HRESULT heldObject(KyDbObject** object) override
  {
    *object = element.get();
    return S_OK;
  }
  HRESULT objectReturned(KyDbObject*) override { return S_OK; }
  // A key that is no VT_I4 or lies outside 1 to 3 counts as carried. The range is tested before
  // the array is indexed, so id 3 reads flags[2] and id 4 reads nothing.
  HRESULT GetNotCarried(const VARIANT key, std::int32_t* notCarried) override
  {
    *notCarried = key.vt == VT_I4 && key.lVal >= 1 && key.lVal <= 3 && flags[key.lVal - 1];
    return S_OK;
  }
  HRESULT SetNotCarried(const VARIANT key, std::int32_t notCarried) override
  {
    if (key.vt == VT_I4 && key.lVal >= 1 && key.lVal <= 3)
      flags[key.lVal - 1] = notCarried != 0;
    return S_OK;
  }

  // These numbers are separate from the sizes of the element: putting Width changes values[0] and
  // leaves the mass element's own width as it was.
  double values[3] = {0, 0, 0};
  bool flags[3] = {false, false, false};
  std::vector<int> puts;
  std::unique_ptr<KyDbObject> element;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
};

// Takes ownership of the element. Passing null is allowed and gives an object whose class cannot
// be told, enough for copying single properties.
CComPtr<CComObject<Recorder>> recorderOver(std::unique_ptr<KyDbObject> element)
{
  CComPtr<CComObject<Recorder>> made = CComObject<Recorder>::create();
  made->element = std::move(element);
  return made;
}

/// A tool whose held object is a recorder over a mass element; its hooks
/// note when they run.
class RecordingTool : public QorToolBase {
public:
  RecordingTool() : RecordingTool(QorDbMassElem::create(kQorMassElemBox)) {}
  explicit RecordingTool(std::unique_ptr<KyDbObject> element)
      : held(recorderOver(std::move(element)))
  {
    // Chosen to differ from the zeros of a fresh Recorder and from the 2, 3, 4 of a box that
    // addBox makes, so a copied value can be told from an untouched one.
    held->values[0] = 5;
    held->values[1] = 6;
    held->values[2] = 7;
  }
  bool propertyStateInterface(CComPtr<IUnknown>& object, bool) override
  {
    object = held->GetUnknown();
    return true;
  }
  // Names the mass element class whatever the tool holds, even a dictionary.
  bool entityClass(const KyRxClass*& cls) override
  {
    cls = QorDbMassElem::desc();
    return true;
  }
  HRESULT priorityProperties(std::vector<std::pair<DISPID, IUnknown*>>& list) override
  {
    list = priority;
    return S_OK;
  }
  // Answers false for an empty set, which means no property is held back. The set of property
  // objects is left as it came.
  bool creationOnlyProperties(std::set<DISPID>& ids, std::set<IUnknown*>&) override
  {
    ids = creationOnly;
    return !creationOnly.empty();
  }
  HRESULT canExecute(std::int32_t context) override
  {
    hooks.push_back("can " + std::to_string(context));
    return S_OK;
  }
  HRESULT endExecute(std::int32_t context) override
  {
    hooks.push_back("end " + std::to_string(context));
    return S_OK;
  }
  bool applyToObject(std::int32_t context, IUnknown*) override
  {
    hooks.push_back("apply " + std::to_string(context));
    return true;
  }
  // The width is read at once because the object belongs to the caller. The pointer is kept for
  // comparing addresses and is not followed later.
  bool adoptStyleObject(KyDbObject* object) override
  {
    adopted = object;
    if (const QorDbMassElem* element = QorDbMassElem::cast(object))
      element->getWidth(adoptedWidth);
    return false;
  }
  HRESULT loadFromXml(pugi::xml_node) override { return S_OK; }
  HRESULT saveToXml(pugi::xml_node) override { return S_OK; }
  HRESULT onExecute(std::int32_t, std::int32_t, std::int16_t, std::int16_t, std::int32_t) override
  {
    return S_OK;
  }
  HRESULT onPropertiesAttached() override { return S_OK; }

  CComPtr<CComObject<Recorder>> held;
  std::vector<std::pair<DISPID, IUnknown*>> priority;
  std::set<DISPID> creationOnly;
  std::vector<std::string> hooks;
  KyDbObject* adopted = nullptr;
  double adoptedWidth = 0;
};

using QorToolApplyTest = QorToolPaletteTest;

TEST_F(QorToolApplyTest, OnlyCarriedPropertiesAreCopiedPriorityOnesFirst)
{
  struct Case {
    const char* name;
    std::vector<std::pair<DISPID, IUnknown*>> priority;
    bool flagDepth;
    std::vector<int> puts;
  };
  // A priority id moves to the front and is not put a second time: with 3 as priority the order is
  // 3, 1, 2. The flag still wins over the priority, and id 9, which the recorder does not know,
  // drops out without stopping the others.
  const Case cases[] = {
      {"no priority: in id order", {}, false, {1, 2, 3}},
      {"height first", {{3, nullptr}}, false, {3, 1, 2}},
      {"a flagged priority property is not copied", {{2, nullptr}}, true, {1, 3}},
      {"a priority id the tool does not carry is skipped",
       {{9, nullptr}, {3, nullptr}},
       false,
       {3, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTool tool;
    tool.priority = c.priority;
    tool.held->flags[1] = c.flagDepth;
    CComPtr<CComObject<Recorder>> target = recorderOver(QorDbMassElem::create(kQorMassElemBox));
    EXPECT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 1, 0));
    EXPECT_EQ(target->puts, c.puts);
    // values[1] is Depth: it becomes the tool's 6, or stays at the target's initial 0 when
    // flagged.
    EXPECT_EQ(target->values[1], c.flagDepth ? 0 : 6) << "a flagged value stays the object's";
  }
}

TEST_F(QorToolApplyTest, AnObjectOfAnotherClassIsLeftAloneButTheAnswerIsTrue)
{
  RecordingTool tool;
  CComPtr<CComObject<Recorder>> group = recorderOver(std::make_unique<KyDbLine>());
  // The hooks are asked for here, so their empty log shows that the class was checked before the
  // first of them. A class that does not match is still answered with true, unlike the failures
  // below.
  EXPECT_TRUE(qorApplyToolProperties(&tool, group->GetUnknown(), 1, kQorApplyExecuteHooks));
  EXPECT_TRUE(group->puts.empty());
  EXPECT_TRUE(tool.hooks.empty()) << "neither hooks nor the final step run";
  // Without an element there is no class to compare, and that is answered with false.
  CComPtr<CComObject<Recorder>> nothing = recorderOver(nullptr);
  EXPECT_FALSE(qorApplyToolProperties(&tool, nothing->GetUnknown(), 1, 0))
      << "an object of no known class is a failure";
  RecordingTool bare;
  bare.held.Release();
  EXPECT_FALSE(qorApplyToolProperties(&bare, group->GetUnknown(), 1, 0))
      << "a tool without its held object applies nothing";
  EXPECT_FALSE(qorApplyToolProperties(nullptr, group->GetUnknown(), 1, 0));
  EXPECT_FALSE(qorApplyToolProperties(&tool, nullptr, 1, 0));
}

TEST_F(QorToolApplyTest, TheFinalStepRunsForObjectsThatAreNoEntities)
{
  // Tool and target both hold a dictionary, so their classes match although neither is an entity.
  // The copy and the final step run as for a mass element.
  RecordingTool tool(std::make_unique<KyDbDictionary>());
  CComPtr<CComObject<Recorder>> target = recorderOver(std::make_unique<KyDbDictionary>());
  EXPECT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 3, 0));
  EXPECT_EQ(tool.hooks, std::vector<std::string>{"apply 3"});
  EXPECT_EQ(target->puts, (std::vector<int>{1, 2, 3}));
}

TEST_F(QorToolApplyTest, HooksRunAroundTheCopyOnlyWhenAskedAndAnOwnerlessObjectGetsTheSpace)
{
  RecordingTool tool;
  CComPtr<CComObject<Recorder>> target = recorderOver(QorDbMassElem::create(kQorMassElemBox));
  // With no options set, the final step is the one hook that runs, and the element stays without
  // an owner.
  EXPECT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 2, 0));
  EXPECT_EQ(tool.hooks, std::vector<std::string>{"apply 2"});
  EXPECT_TRUE(target->element->ownerId().isNull());
  tool.hooks.clear();
  EXPECT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 2,
                                     kQorApplyExecuteHooks | kQorApplyGiveOwner));
  // Both optional hooks come before the final step, so "end" closes the copy and not the whole
  // application.
  EXPECT_EQ(tool.hooks, (std::vector<std::string>{"can 2", "end 2", "apply 2"}));
  EXPECT_EQ(target->element->ownerId(), mDocument->database()->modelSpaceId());
}

TEST_F(QorToolApplyTest, CreationOnlyPropertiesGoOnlyToNewObjects)
{
  RecordingTool tool;
  // Id 2 is Depth. For the box in the drawing, 2, 3, 4 therefore turns into 5, 3, 7: width and
  // height are taken and the depth is kept.
  tool.creationOnly = {2};
  const KyDbObjectId id = addBox("0,0");
  ASSERT_TRUE(qorApplyToolToObjectId(&tool, id, 1, 0));
  {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    double width = 0, depth = 0, height = 0;
    element->getWidth(width);
    element->getDepth(depth);
    element->getHeight(height);
    EXPECT_EQ(width, 5);
    EXPECT_EQ(depth, 3) << "an object in the drawing keeps its depth";
    EXPECT_EQ(height, 7);
  }
  // The same tool and the same creation-only set, but through the call for new objects, where
  // Depth is no longer held back and becomes 6.
  std::unique_ptr<QorDbMassElem> fresh = QorDbMassElem::create(kQorMassElemBox);
  ASSERT_TRUE(qorApplyToolToNewObject(&tool, fresh.get(), 1, 0));
  double depth = 0;
  fresh->getDepth(depth);
  EXPECT_EQ(depth, 6) << "a new object takes it";
  EXPECT_FALSE(qorApplyToolToObjectId(&tool, KyDbObjectId(), 1, 0));
  EXPECT_FALSE(qorApplyToolToNewObject(&tool, nullptr, 1, 0));
}

/// Whether the drawable's content draws anything.
bool drawsSomething(QorToolGsDrawable& drawable)
{
  drawable.computeExtents(KyGeVector3d::kZAxis, false);
  KyDbExtents extents;
  // Needs extents with a real width along x. Missing extents, or ones that shrink to a point,
  // count as drawing nothing.
  return drawable.getExtents(extents) && extents.maxPoint().x > extents.minPoint().x;
}

// A tool's object in no drawing shows as the tool makes one: a copy with
// the tool applied (its final step run, handed to the tool), the object held
// left as it was. Without a tool of its own the drawable shows the
// drawing's tool; a tool of its own is never shown with the drawing's.
TEST_F(QorToolApplyTest, TheToolDrawableShowsACopyMadeWithItsTool)
{
  RecordingTool own;
  RecordingTool drawings;
  // With 9 here and 5 in the other tool, the width found on the copy tells which tool was applied.
  drawings.held->values[0] = 9;
  drawings.AddRef(); // on the stack: the drawing's record must not end it
  drawings.registerWithDocument(true);
  struct Case {
    const char* name;
    QorToolBase* drawableTool;
    RecordingTool& shown;
    RecordingTool& idle;
  };
  const Case cases[] = {{"a tool of its own", &own, own, drawings},
                        {"the drawing's tool", nullptr, drawings, own}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both tools serve both cases, so the log of the first pass would otherwise make the idle tool
    // look used in the second.
    own.hooks.clear();
    drawings.hooks.clear();
    QorToolGsDrawable drawable(c.drawableTool);
    drawable.setDisplayConfiguration(QorCoreServices::existingInstance()
                                         ->dispRepMgr(mDocument->database())
                                         ->drawingConfigurationId());
    EXPECT_TRUE(drawsSomething(drawable));
    // One entry and no "can" or "end": the drawable applies the tool without the optional hooks.
    EXPECT_EQ(c.shown.hooks, std::vector<std::string>{"apply 1"});
    EXPECT_TRUE(c.idle.hooks.empty());
    EXPECT_NE(c.shown.adopted, nullptr);
    EXPECT_NE(c.shown.adopted, c.shown.held->element.get()) << "a copy";
    EXPECT_EQ(c.shown.adoptedWidth, c.shown.held->values[0]) << "the tool applied to it";
    double width = 0;
    // Reads the held element itself, not the recorder's numbers. Its width must not have become
    // the 5 or 9 that was applied to the copy.
    QorDbMassElem::cast(c.shown.held->element.get())->getWidth(width);
    EXPECT_NE(width, c.shown.held->values[0]) << "the held object as it was";
  }
  // Takes the tool off the document's record before the local object it points to goes out of
  // scope.
  qorToolDocuments()->setPendingTool(mDocument, nullptr);
}

TEST_F(QorToolApplyTest, CopyHelpersAnswerForMissingPiecesAndReadFlags)
{
  // Neither recorder holds an element: copying a single property by id works on the automation
  // objects and needs no class.
  CComPtr<CComObject<Recorder>> source = recorderOver(nullptr);
  CComPtr<CComObject<Recorder>> target = recorderOver(nullptr);
  source->values[0] = 8;
  EXPECT_EQ(qorCopyToolProperty(1, nullptr, target->GetUnknown()), E_POINTER);
  EXPECT_EQ(qorCopyToolProperty(1, source->GetUnknown(), nullptr), E_POINTER);
  // An object that can be created but offers no automation properties, so the copy fails with
  // E_INVALIDARG where a null pointer gives E_POINTER.
  CComPtr<IUnknown> noAutomation;
  ASSERT_EQ(CoCreateInstance(CLSID_KyTcToolImage, nullptr, CLSCTX_ALL, IID_IUnknown,
                             reinterpret_cast<void**>(&noAutomation)),
            S_OK);
  EXPECT_EQ(qorCopyToolProperty(1, source->GetUnknown(), noAutomation), E_INVALIDARG);
  source->flags[0] = true;
  EXPECT_TRUE(qorIsPropertyFlagged(source->GetUnknown(), 1));
  // A flagged property is skipped, not failed: the call answers S_OK and only the unchanged target
  // value shows the difference.
  EXPECT_EQ(qorCopyToolProperty(1, source->GetUnknown(), target->GetUnknown()), S_OK);
  EXPECT_EQ(target->values[0], 0) << "flagged: not copied";
  source->flags[0] = false;
  EXPECT_FALSE(qorIsPropertyFlagged(source->GetUnknown(), 1));
  EXPECT_EQ(qorCopyToolProperty(1, source->GetUnknown(), target->GetUnknown()), S_OK);
  EXPECT_EQ(target->values[0], 8);
  EXPECT_EQ(qorCopyToolProperty(42, source->GetUnknown(), target->GetUnknown()), S_OK)
      << "a property the source lacks is skipped without a failure";
  EXPECT_FALSE(qorIsPropertyFlagged(nullptr, 1));
  EXPECT_EQ(qorCopyToolDynamicProperty(nullptr, source->GetUnknown(), target->GetUnknown()),
            E_POINTER);
}

TEST_F(QorToolApplyTest, ToolValuesAreReadFromTheHeldObjectOnlyWhenCarried)
{
  RecordingTool tool;
  CComVariant value;
  ASSERT_TRUE(qorGetToolPropertyValue(&tool, 3, &value));
  EXPECT_EQ(value.dblVal, 7);
  tool.held->flags[2] = true;
  // The variant still holds the 7 from the first read. A refusal must empty it, so that a caller
  // does not go on with an old value.
  EXPECT_FALSE(qorGetToolPropertyValue(&tool, 3, &value)) << "flagged: not a value of the tool";
  EXPECT_EQ(value.vt, VT_EMPTY);
  EXPECT_FALSE(qorGetToolPropertyValue(&tool, 0, &value));
  EXPECT_FALSE(qorGetToolPropertyValue(nullptr, 1, &value));
  const KyRxClass* cls = nullptr;
  ASSERT_TRUE(qorToolHeldObjectClass(&tool, cls));
  EXPECT_EQ(cls, QorDbMassElem::desc());
}

/// The text a value holds; "" for none.
std::string textOf(const CComVariant& value)
{
  std::string text;
  if (value.vt == VT_BSTR)
    kyUtf8FromUtf16(kyBstrView(value.bstrVal), text);
  return text;
}

CComPtr<CComObject<QorTestToolProperty>> objectProperty(std::uint32_t data1, const char* heldValue,
                                                        IUnknown* held)
{
  CComPtr<CComObject<QorTestToolProperty>> made = CComObject<QorTestToolProperty>::create();
  // Only the first field of the id differs between properties. It is also the number by which a
  // tool value is asked for further down, so two properties on one tool need different ones.
  made->guid = {data1, 0x1234, 0x4567, {0x89, 0xAB, 0xCD, 0xEF, 0x01, 0x23, 0x45, 0x67}};
  // Values are kept by object, so one property can hold a value for the source and, after a copy,
  // another for the target.
  made->values[held] = CComVariant(CComBSTR::fromUtf8(heldValue));
  return made;
}

TEST_F(QorToolApplyTest, ADynamicPropertyIsCopiedOnlyWhileTheSourceCarriesIt)
{
  struct Case {
    const char* name;
    bool flagSource;
    bool flagTarget;
    bool copied;
  };
  const Case cases[] = {
      {"carried: copied", false, false, true},
      {"the source's flag stops it", true, false, false},
      {"the target's flag is not the one read", false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CComPtr<CComObject<Recorder>> source = recorderOver(nullptr);
    CComPtr<CComObject<Recorder>> target = recorderOver(nullptr);
    CComPtr<CComObject<QorTestToolProperty>> property =
        objectProperty(0x20001, "Oak", source->GetUnknown());
    property->flags[source->GetUnknown()] = c.flagSource;
    property->flags[target->GetUnknown()] = c.flagTarget;
    EXPECT_EQ(qorCopyToolDynamicProperty(property->GetUnknown(), source->GetUnknown(),
                                         target->GetUnknown()),
              S_OK);
    // Counts the entry instead of indexing, because operator[] on the map would create the very
    // entry whose absence is checked.
    EXPECT_EQ(property->values.count(target->GetUnknown()), c.copied ? 1u : 0u);
    if (c.copied) {
      EXPECT_EQ(textOf(property->values[target->GetUnknown()]), "Oak");
    }
    EXPECT_EQ(qorIsPropertyObjectFlagged(property->GetUnknown(), source->GetUnknown()),
              c.flagSource);
  }
  CComPtr<CComObject<Recorder>> object = recorderOver(nullptr);
  CComPtr<CComObject<QorTestToolProperty>> property =
      objectProperty(1, "Oak", object->GetUnknown());
  EXPECT_EQ(qorCopyToolDynamicProperty(property->GetUnknown(), nullptr, object->GetUnknown()),
            E_POINTER);
  EXPECT_EQ(qorCopyToolDynamicProperty(property->GetUnknown(), object->GetUnknown(), nullptr),
            E_POINTER);
  EXPECT_FALSE(qorIsPropertyObjectFlagged(nullptr, object->GetUnknown()));
  EXPECT_FALSE(qorIsPropertyObjectFlagged(property->GetUnknown(), nullptr));
}

TEST_F(QorToolApplyTest, AToolValueIsReadFromTheDynamicPropertyItsIdNames)
{
  RecordingTool tool;
  IUnknown* held = tool.held->GetUnknown();
  CComPtr<CComObject<QorTestToolProperty>> oak = objectProperty(0x20001, "Oak", held);
  CComPtr<CComObject<QorTestToolProperty>> ash = objectProperty(0x20002, "Ash", held);
  tool.addPropertyObject(oak->GetUnknown());
  tool.addPropertyObject(ash->GetUnknown());
  struct Case {
    DISPID id;
    bool found;
    const char* value;
  };
  // The id is matched with the first field of the property's guid: 0x20001 finds "Oak" and 0x20002
  // finds "Ash". Nothing matches 0x20003, and the value stays empty.
  const Case cases[] = {{0x20001, true, "Oak"}, {0x20002, true, "Ash"}, {0x20003, false, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    CComVariant value;
    EXPECT_EQ(qorGetToolPropertyValue(&tool, c.id, &value), c.found);
    if (c.found)
      EXPECT_EQ(textOf(value), c.value);
    else
      EXPECT_EQ(value.vt, VT_EMPTY);
  }
  CComPtr<CComObject<Recorder>> target = recorderOver(QorDbMassElem::create(kQorMassElemBox));
  // Applying the tool copies its dynamic properties along with the ordinary ones, so both now have
  // an entry for the target.
  ASSERT_TRUE(qorApplyToolProperties(&tool, target->GetUnknown(), 1, 0));
  EXPECT_EQ(textOf(oak->values[target->GetUnknown()]), "Oak") << "carried, so applied";
  EXPECT_EQ(textOf(ash->values[target->GetUnknown()]), "Ash");
}

TEST(QorLayerOverrideText, SplitsTheStyleNameFromItsValues)
{
  struct Case {
    const char* text;
    const char* style;
    std::vector<std::string> values;
    bool inForce;
  };
  // The text is split at the first colon and the rest at its commas, so "Office:A:B" gives the
  // single value "A:B". Without a colon or a style name nothing is kept. One value that is not
  // empty puts the override in force, so "Office:," has two values and is not.
  const Case cases[] = {
      {"Office:A,B", "Office", {"A", "B"}, true},
      {"Office:,A", "Office", {"", "A"}, true},
      {"Office:,", "Office", {"", ""}, false},
      {"Office", "", {}, false},
      {":A,B", "", {}, false},
      {"Office:A:B", "Office", {"A:B"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const QorLayerOverride parsed = qorParseLayerOverride(c.text);
    EXPECT_EQ(parsed.styleName, c.style);
    EXPECT_EQ(parsed.values, c.values);
    EXPECT_EQ(parsed.inForce(), c.inForce);
  }
}

TEST_F(QorToolApplyTest, TheDocumentToolAppliesOnceWhenAskedToForgetIt)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>9</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  const KyDbObjectId id = addBox("0,0");
  EXPECT_FALSE(qorApplyDocumentToolToObjectId(id, 1, 0)) << "no tool used yet in the drawing";
  base(tool)->registerWithDocument(true);
  // With kQorApplyOnce the record is dropped after this use, which the next two refusals depend
  // on.
  EXPECT_TRUE(qorApplyDocumentToolToObjectId(id, 1, kQorApplyOnce));
  EXPECT_FALSE(qorApplyDocumentToolToObjectId(id, 1, 0)) << "the record went with the first";
  std::unique_ptr<QorDbMassElem> fresh = QorDbMassElem::create(kQorMassElemBox);
  EXPECT_FALSE(qorApplyToolToObjectDocument(fresh.get(), 1, 0));
  // The tool must be registered again after the single use. The calls that follow do not ask to
  // forget it, so this one record serves both the new object and the automation object.
  base(tool)->registerWithDocument(true);
  ASSERT_TRUE(qorApplyToolToObjectDocument(fresh.get(), 1, 0)) << "a new object, by its drawing";
  double freshWidth = 0;
  fresh->getWidth(freshWidth);
  EXPECT_EQ(freshWidth, 9);
  CComPtr<CComObject<Recorder>> target = recorderOver(QorDbMassElem::create(kQorMassElemBox));
  ASSERT_TRUE(qorApplyToolToObject(target->GetUnknown(), 1, 0)) << "an automation object";
  EXPECT_EQ(target->values[0], 9);
  EXPECT_EQ(target->puts, std::vector<int>{1}) << "only the width is carried";
  // This element was changed by the first, single application. Its 9 and 3 show that the later
  // calls for other objects left it alone.
  KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
  double width = 0, depth = 0;
  element->getWidth(width);
  element->getDepth(depth);
  EXPECT_EQ(width, 9);
  EXPECT_EQ(depth, 3) << "the depth the tool does not carry stays";
}

TEST_F(QorToolApplyTest, TheDrawingsToolAndItsEditedToolHandOutTheirHeldObjects)
{
  std::string why;
  IKymoTool* tool = loadTool("<QorDbMassElem><Width>9</Width></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  CComPtr<IUnknown> held;
  EXPECT_FALSE(qorDocumentToolHeldObject(held)) << "no tool used yet";
  EXPECT_FALSE(qorDocumentEditedToolHeldObject(held));
  // Asks the tool directly for its held object, to compare identity with what the document helpers
  // return.
  CComPtr<IUnknown> own;
  ASSERT_TRUE(base(tool)->propertyStateInterface(own, false));
  base(tool)->registerWithDocument(true);
  ASSERT_TRUE(qorDocumentToolHeldObject(held));
  EXPECT_EQ(held, own);
  EXPECT_FALSE(qorDocumentEditedToolHeldObject(held)) << "not edited";
  // The pointer was set by the successful call before, so the refusal must have cleared it.
  EXPECT_EQ(held, nullptr);
  // The edited tool can be had only while an edit is open. The endEdit at the end balances this
  // call, so the palette is not left in editing for later tests.
  ASSERT_EQ(kytcPalette().beginEdit(1), S_OK);
  ASSERT_TRUE(qorDocumentEditedToolHeldObject(held));
  EXPECT_EQ(held, own);
  CComVariant width;
  ASSERT_TRUE(qorGetDocumentToolPropertyValue(1, &width));
  EXPECT_EQ(width.dblVal, 9);
  ASSERT_EQ(kytcPalette().endEdit(1), S_OK);
}

TEST_F(QorToolApplyTest, TheApplyCommandChangesThePickedElementsOnceAToolWasUsed)
{
  std::string why;
  IKymoTool* tool =
      loadTool("<QorDbMassElem><Width>9</Width><Height>1.5</Height></QorDbMassElem>", why);
  ASSERT_NE(tool, nullptr) << why;
  const KyDbObjectId first = addBox("0,0");
  const KyDbObjectId second = addBox("10,0");
  // The guard ends with the lambda, so no element is still open for reading when the command runs
  // and has to change it.
  const auto sizes = [](KyDbObjectId id) {
    KyDbOpenGuard<QorDbMassElem> element(id, KyDbOpenMode::eForRead);
    double width = 0, depth = 0, height = 0;
    element->getWidth(width);
    element->getDepth(depth);
    element->getHeight(height);
    return std::vector<double>{width, depth, height};
  };
  {
    // A "#" with a handle picks that object, and the empty answer ends the selection.
    KyEdTestInput input({"#" + first.handle().text(), ""});
    runCommand("QorApplyToolToObjects");
  }
  EXPECT_EQ(sizes(first), (std::vector<double>{2, 3, 4})) << "no tool used yet: nothing";
  // Running the tool is what records it as the drawing's last used one. The same command with the
  // same pick changes nothing before this.
  ASSERT_EQ(tool->execute(0, 0, 0, 0), S_OK);
  mDocument->takeQueuedText();
  {
    KyEdTestInput input({"#" + first.handle().text(), "#" + second.handle().text(), ""});
    runCommand("QorApplyToolToObjects");
  }
  mOutput.take();
  // Depth stays 3 because the tool's text names Width and Height only.
  EXPECT_EQ(sizes(first), (std::vector<double>{9, 3, 1.5}));
  EXPECT_EQ(sizes(second), (std::vector<double>{9, 3, 1.5}));
}

/// A box and a line in the drawing, and a tool of the tests' own as the one
/// the user last used: its hooks tell how the command applied it.
class QorApplyCommandTest : public QorToolApplyTest {
protected:
  void SetUp() override
  {
    QorToolApplyTest::SetUp();
    // Made once the module's classes are there.
    tool = new RecordingTool;
    // The cast picks one interface to reach IUnknown by. This pointer holds the reference that
    // keeps the object alive, while tool is a plain view of it for reading hooks and must not be
    // used after TearDown releases held.
    held = static_cast<IKymoTool*>(tool);
    box = addBox("0,0");
    auto made = std::make_unique<KyDbLine>(KyGePoint3d(0, 20, 0), KyGePoint3d(5, 20, 0));
    // Opened for writing to add the line. The guard closes the space at the end of SetUp, before
    // the command needs the drawing.
    KyDbOpenGuard<KyDbBlockTableRecord> space =
        qorOpenModelSpace(KyDbOpenMode::eForWrite, mDocument->database());
    ASSERT_EQ(space->appendKyDbEntity(line, std::move(made)), Kymo::eOk);
  }
  void TearDown() override
  {
    // The record is cleared before the fixture lets go of its own reference, and the base class
    // comes last because these steps still use the document.
    qorToolDocuments()->setPendingTool(mDocument, nullptr);
    held.Release();
    // Clears the selection as well, so objects picked here are not taken up by the next test's
    // command.
    kyedSSSetFirst(nullptr, nullptr);
    QorToolApplyTest::TearDown();
  }
  /// What the command said, run with the tool recorded and these answers.
  std::string runWithTool(std::deque<std::string> answers)
  {
    EXPECT_EQ(qorToolDocuments()->setPendingTool(mDocument, held), S_OK);
    // The answers have to stay in place while the command runs, hence a local that lives until the
    // return.
    KyEdTestInput input(std::move(answers));
    runCommand("QorApplyToolToObjects");
    return mOutput.take();
  }
  /// Applied once, to the box alone, in the apply context, hooks around the copy.
  void expectTheBoxAloneChanged()
  {
    // A single round of hooks means a single object was handled. A second one would have added
    // three more entries.
    EXPECT_EQ(tool->hooks, (std::vector<std::string>{"can 2", "end 2", "apply 2"}));
    KyDbOpenGuard<QorDbMassElem> element(box, KyDbOpenMode::eForRead);
    double width = 0;
    element->getWidth(width);
    EXPECT_EQ(width, 5) << "the tool's width";
    KyDbOpenGuard<KyDbLine> other(line, KyDbOpenMode::eForRead);
    // The line was made with this end point, so an unchanged one is the sign that the refused
    // object was not touched.
    EXPECT_EQ(other->endPoint(), KyGePoint3d(5, 20, 0));
  }
  KyDbObjectId box, line;
  RecordingTool* tool = nullptr;
  CComPtr<IUnknown> held;
};

TEST_F(QorApplyCommandTest, WorksOnlyOnPickedObjectsOfTheToolsClassWithItsHooks)
{
  const std::string said = runWithTool({"#" + line.handle().text(), "#" + box.handle().text(), ""});
  // The selection refuses the line; the box alone is selected.
  EXPECT_NE(said.find("0 found, 0 total"), std::string::npos) << said;
  EXPECT_NE(said.find("1 found, 1 total"), std::string::npos) << said;
  expectTheBoxAloneChanged();
}

TEST_F(QorApplyCommandTest, TakesTheObjectsOfItsClassSelectedBeforehand)
{
  ads_name set, entity;
  // Two null arguments make a new, empty set, and the loop then adds each entity to it in place.
  kyedSSAdd(nullptr, nullptr, set);
  for (KyDbObjectId id : {line, box}) {
    kydbGetAdsName(entity, id);
    kyedSSAdd(entity, set, set);
  }
  kyedSSSetFirst(set, set);
  // The set is freed before the command starts, so the command finds the two objects through the
  // current selection, not through this set.
  kyedSSFree(set);
  // No answers are supplied: the box must come from the earlier selection, without a prompt for
  // picks. The line in it is reported as the one object of the wrong type.
  const std::string said = runWithTool({});
  EXPECT_NE(said.find("One object selected before the command is of the wrong type."),
            std::string::npos)
      << said;
  std::vector<KyDbObjectId> left;
  kyedGetCurrentSelectionSet(left);
  EXPECT_TRUE(left.empty()) << "the selection is let go once used";
  expectTheBoxAloneChanged();
}

} // namespace
