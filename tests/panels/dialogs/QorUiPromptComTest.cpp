// QorUiPromptComTest.cpp - the create prompts' palette support: the object
// made by class id and connected to its sink, the running command's object
// and the palette shown only while it is set, the sink's reference counts,
// and text properties read and written through late binding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyEdCommandStack.h"
#include "KyEdInput.h"
#include "KyEdTestInput.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "QorDbDictRecord.h"
#include "QorDict.h"
#include "QorPanelsModuleTest.h"
#include "QorStrObjIdList.h"
#include "QorUiPromptCom.h"

namespace {

constexpr CLSID kTestObjectClass = {
    0x1A7E4C90, 0x2B35, 0x4C61, {0x9E, 0x08, 0x5D, 0x2F, 0x71, 0x3A, 0x64, 0xB2}};
constexpr DISPID kTestStyleName = 7;

/// An automation object with one text property "StyleName" that refuses
/// "Locked" as a value and not by reference; it records what it was told.
class QorPromptTestObject : public KyDispatchImpl<IDispatch>,
                            public IConnectionPointContainer,
                            public KyConnectionPoint<IPropertyNotifySink>,
                            public IQorObject {
public:
  using Interfaces =
      KyInterfaces<IDispatch, IConnectionPointContainer, IConnectionPoint, IQorObject>;
  // The three entries share one id and one name and differ in the invoke kind, so a caller finds a
  // single StyleName and chooses read, put or put by reference by its flag. The lambdas hold this,
  // so the table belongs to this very object and must not be copied into another.
  QorPromptTestObject() : mTable(IDispatch::iid)
  {
    mTable.add(kTestStyleName, "StyleName", INVOKE_PROPERTYGET,
               [this](const std::vector<VARIANT*>&, VARIANT* result) {
                 // Detach hands the new string to the caller's variant, which then owns it; the
                 // temporary is left empty and frees nothing.
                 return CComVariant(CComBSTR::fromUtf8(style).view()).Detach(result);
               });
    mTable.add(kTestStyleName, "StyleName", INVOKE_PROPERTYPUT,
               [this](const std::vector<VARIANT*>& args, VARIANT*) { return put(args, "put"); });
    mTable.add(kTestStyleName, "StyleName", INVOKE_PROPERTYPUTREF,
               [this](const std::vector<VARIANT*>& args, VARIANT*) { return put(args, "ref"); });
  }
  HRESULT FindConnectionPoint(REFIID iid, IConnectionPoint** point) override
  {
    return findConnectionPoint(iid, point);
  }
  HRESULT SetUp(KyDbObjectId ownerSpace, std::int32_t flags) override
  {
    owner = ownerSpace;
    told.push_back("setUp " + std::to_string(flags));
    return S_OK;
  }
  HRESULT PropertyChanged(DISPID id) override
  {
    told.push_back("changed " + std::to_string(id));
    return S_OK;
  }
  std::size_t sinks() const { return sinkCount(); }
  std::string style;
  std::vector<std::string> told;
  KyDbObjectId owner;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  // Both kinds of write come here and are noted before the refusal, so told shows a refused
  // attempt too. For "Locked" the put notes "put Locked", answers E_FAIL and leaves style as it
  // was; the same text by reference notes "ref Locked" and is stored.
  HRESULT put(const std::vector<VARIANT*>& args, const char* how)
  {
    std::string text;
    kyUtf8FromUtf16(kyBstrView(args[0]->bstrVal), text);
    told.push_back(std::string(how) + " " + text);
    if (text == "Locked" && std::string(how) == "put")
      return E_FAIL;
    style = text;
    return S_OK;
  }
  KyDispatchTable mTable;
};

/// A sink that counts changes.
class QorCountingSink : public QorPromptSink {
public:
  explicit QorCountingSink(bool* deleted = nullptr) : mDeleted(deleted) {}
  ~QorCountingSink() override
  {
    if (mDeleted)
      *mDeleted = true;
  }
  HRESULT QueryInterface(REFIID iid, void** out) override
  {
    return qorPromptSinkQueryInterface(this, &count, iid, out);
  }
  ULONG AddRef() override { return qorPromptSinkAddRef(this, &count); }
  ULONG Release() override { return qorPromptSinkRelease(this, &count); }
  HRESULT OnChanged(DISPID) override
  {
    ++changes;
    return S_OK;
  }
  HRESULT OnRequestEdit(DISPID) override { return qorPromptSinkOnRequestEdit(); }
  // Starts at 1 for whoever made the sink. On the stack that reference is never given back, so the
  // count is 1 again once the connection is gone; a sink made with new is deleted when Release
  // takes it to 0.
  ULONG count = 1;
  int changes = 0;

private:
  bool* mDeleted;
};

// Registers the test class for the length of one test and keeps hold of the object last made
// through it, so a test can still look at the object after the code it runs has let go.
class QorUiPromptComTest : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The factory holds this, so the class must be unregistered before the fixture goes. For an
    // interface the object lacks, QueryInterface fails after made is set; the object then stays
    // until TearDown.
    kyComRegisterClass(kTestObjectClass, "", [this](REFIID iid, void** out) {
      made = CComObject<QorPromptTestObject>::create();
      return made->QueryInterface(iid, out);
    });
  }
  void TearDown() override
  {
    // The command's object and the palette are shared by the tests of this process, and a test
    // stopped by a failed ASSERT leaves them set. They are put back before the base class takes
    // its own set-up apart.
    kyedSetIUnknownForCurrentCommand(nullptr);
    kyppPaletteSet().put_Visible(VARIANT_FALSE);
    made = nullptr;
    kyComUnregisterClass(kTestObjectClass);
    QorPanelsDocumentTest::TearDown();
  }
  static bool paletteVisible()
  {
    VARIANT_BOOL visible = VARIANT_FALSE;
    kyppPaletteSet().get_Visible(&visible);
    return visible != VARIANT_FALSE;
  }
  CComPtr<CComObject<QorPromptTestObject>> made;
};

TEST_F(QorUiPromptComTest, TheObjectIsMadeSetUpAndConnectedThenReleasedAndDisconnected)
{
  QorCountingSink sink;
  DWORD cookie = 0;
  IUnknown *object = nullptr, *dispatch = nullptr;
  IQorObject* family = nullptr;
  ASSERT_EQ(qorCreateComObjectForPrompt(mDocument, &sink, &cookie, kTestObjectClass, IDispatch::iid,
                                        &object, &dispatch, &family),
            S_OK);
  ASSERT_NE(object, nullptr);
  ASSERT_NE(dispatch, nullptr);
  ASSERT_NE(family, nullptr);
  EXPECT_EQ(made->told, std::vector<std::string>{"setUp 0"});
  EXPECT_EQ(made->sinks(), 1u);
  EXPECT_NE(cookie, 0u);
  // The release takes back the three pointers and the connection behind the cookie. The object is
  // still there for the next check because made holds a reference of its own.
  qorReleaseComObjectForPrompt(mDocument, &sink, cookie, object, dispatch, family);
  EXPECT_EQ(made->sinks(), 0u);
  EXPECT_EQ(sink.count, 1u) << "the connection's reference was given back";
}

// The new element belongs where the user works: a layout's paper space
// when that is current, not the model space.
TEST_F(QorUiPromptComTest, TheObjectIsSetUpForTheDrawingsCurrentSpace)
{
  for (const bool model : {true, false}) {
    SCOPED_TRACE(model ? "model space" : "a layout");
    mDocument->database()->setTilemode(model);
    QorCountingSink sink;
    DWORD cookie = 0;
    IUnknown *object = nullptr, *dispatch = nullptr;
    IQorObject* family = nullptr;
    ASSERT_EQ(qorCreateComObjectForPrompt(mDocument, &sink, &cookie, kTestObjectClass,
                                          IDispatch::iid, &object, &dispatch, &family),
              S_OK);
    EXPECT_EQ(made->owner, model ? mDocument->database()->modelSpaceId()
                                 : mDocument->database()->paperSpaceId());
    // Two null ids would compare equal, so the check above needs this one to prove anything.
    EXPECT_FALSE(made->owner.isNull());
    qorReleaseComObjectForPrompt(mDocument, &sink, cookie, object, dispatch, family);
  }
}

struct CreateFailureCase {
  const char* name;
  CLSID classId;
  IID interfaceId;
};
// The cases fail at different points: the first finds no class to make anything from, the second
// makes the object and then asks it for an interface missing from its list. Both must end the same
// way.
const CreateFailureCase kCreateFailureCases[] = {
    {"unknownClass", {0x1A7E4C91, 0, 0, {0}}, IDispatch::iid},
    {"interfaceTheObjectLacks", kTestObjectClass, IPropertyNotifySink::iid},
};

class QorUiPromptComFailures : public QorUiPromptComTest,
                               public ::testing::WithParamInterface<CreateFailureCase> {};

TEST_P(QorUiPromptComFailures, AFailedCreationLeavesAllThreeNull)
{
  QorCountingSink sink;
  DWORD cookie = 0;
  // The three start at something other than null, so that the checks below show the call cleared
  // them. The cast just supplies a value of the right type.
  IUnknown* object = &sink;
  IUnknown* dispatch = &sink;
  IQorObject* family = reinterpret_cast<IQorObject*>(&sink);
  EXPECT_TRUE(
      FAILED(qorCreateComObjectForPrompt(mDocument, &sink, &cookie, GetParam().classId,
                                         GetParam().interfaceId, &object, &dispatch, &family)));
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(dispatch, nullptr);
  EXPECT_EQ(family, nullptr);
  EXPECT_EQ(sink.count, 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPromptComFailures, ::testing::ValuesIn(kCreateFailureCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPromptComTest, TheCommandsObjectIsListedAndThePaletteShownOnlyWhileSet)
{
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  object->style = "Standard";
  // The palette must start hidden, or the last check could not tell a restored palette from one
  // left alone.
  ASSERT_FALSE(paletteVisible());
  QorPaletteState* record = qorSetCommandObject(object->GetUnknown(), true);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(paletteVisible());
  EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, object->GetUnknown());
  EXPECT_EQ(kyppDump(kyppRows()), "Command\n  StyleName = Standard\n");
  // The record is taken by reference: the call undoes what the set did and leaves the pointer
  // null, so a second call would find nothing to undo.
  qorClearCommandObject(record);
  EXPECT_EQ(record, nullptr);
  EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, nullptr);
  EXPECT_FALSE(paletteVisible()) << "the palette goes back to how it was";
}

TEST_F(QorUiPromptComTest, DisabledOrWithoutObjectNothingIsTouched)
{
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  CComPtr<CComObject<QorPromptTestObject>> other = CComObject<QorPromptTestObject>::create();
  kyedSetIUnknownForCurrentCommand(other->GetUnknown());
  EXPECT_EQ(qorSetCommandObject(object->GetUnknown(), false), nullptr);
  EXPECT_EQ(qorSetCommandObject(nullptr, true), nullptr);
  EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, other->GetUnknown());
  EXPECT_FALSE(paletteVisible());
  // Null is also what a refused set returns, so a caller may pass its record on without looking at
  // it; the other object stays current.
  QorPaletteState* none = nullptr;
  qorClearCommandObject(none);
  EXPECT_EQ(kyedGetIUnknownForCurrentCommand().p, other->GetUnknown());
}

// Follows the count of a sink on the heap: 1 when made, 2 after the answered query, still 2 after
// the refused one, then 1 and 0. The last step deletes it, so from there on the test looks at the
// returned count and the flag, no longer at the sink.
TEST_F(QorUiPromptComTest, ASinkMadeOnItsOwnGoesWithItsLastRelease)
{
  bool deleted = false;
  auto* sink = new QorCountingSink(&deleted);
  void* asked = nullptr;
  EXPECT_EQ(sink->QueryInterface(IPropertyNotifySink::iid, &asked), S_OK);
  EXPECT_EQ(asked, static_cast<IPropertyNotifySink*>(sink));
  EXPECT_EQ(sink->count, 2u);
  EXPECT_EQ(sink->QueryInterface(IDispatch::iid, &asked), E_NOINTERFACE);
  EXPECT_EQ(asked, nullptr);
  EXPECT_EQ(sink->Release(), 1u);
  EXPECT_FALSE(deleted);
  EXPECT_EQ(sink->Release(), 0u);
  EXPECT_TRUE(deleted);
}

// The values are positions in the changed array of the test below, so both must keep the same
// order.
enum class ChangedIn { kNoDocument, kOwnDocument, kOtherDocument };
struct InterruptCase {
  const char* name;
  ChangedIn changedIn;
  int answer;
};
const InterruptCase kInterruptCases[] = {
    {"withoutDocumentNothingWakes", ChangedIn::kNoDocument, kKyEdNormal},
    {"itsOwnDocumentsChangeWakesIt", ChangedIn::kOwnDocument, kKyEdModeless},
    {"anotherDocumentsChangeLeavesItAlone", ChangedIn::kOtherDocument, kKyEdNormal},
};

class QorUiPromptComInterrupts : public QorUiPromptComTest,
                                 public ::testing::WithParamInterface<InterruptCase> {};

// The change is told before the point is asked for, so the wake has to last until the prompt
// begins. With the prompt's own document the answer is kKyEdModeless although "1,1" is waiting; in
// the other two cases the point is read and the answer is kKyEdNormal.
TEST_P(QorUiPromptComInterrupts, AChangeInterruptsOnlyThePromptOfItsOwnDocument)
{
  KyApDocument* other = kyDocManagerPtr()->newDocument("other.qdf");
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(mDocument), Kymo::eOk);
  const KyEdCommand command{
      "QorPromptComTest", "QorPromptComTest", "QorPromptComTest", KyEd::kModal, {}};
  KyApDocument* const changed[] = {nullptr, mDocument, other};
  KyEdTestInput input({"1,1"});
  int result = -1;
  kyedRegCmds()->run(command, [&] {
    EXPECT_EQ(
        qorPromptSinkOnChanged(changed[static_cast<int>(GetParam().changedIn)], kTestStyleName),
        S_OK);
    KyGePoint3d point;
    result = kyedGetPoint(nullptr, "\nLocation: ", point);
    return true;
  });
  EXPECT_EQ(result, GetParam().answer);
  kyDocManagerPtr()->closeDocument(other);
}
INSTANTIATE_TEST_SUITE_P(Cases, QorUiPromptComInterrupts, ::testing::ValuesIn(kInterruptCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StringPropertyCase {
  const char* name;
  const char* text;
  bool written;
  std::vector<std::string> told;
};
// In the second case the put is refused with E_FAIL, the write is tried again by reference and
// taken, and the change is told once, after the write that worked. The call still answers true,
// and reading back gives "Locked".
const StringPropertyCase kStringPropertyCases[] = {
    {"aValueIsPut", "Tall", true, {"put Tall", "changed 7"}},
    {"aRefusedPutIsTriedByReference", "Locked", true, {"put Locked", "ref Locked", "changed 7"}},
};

class QorUiPromptComStrings : public QorUiPromptComTest,
                              public ::testing::WithParamInterface<StringPropertyCase> {};

TEST_P(QorUiPromptComStrings, TheObjectIsWrittenAndItsFamilyInterfaceTold)
{
  const StringPropertyCase& c = GetParam();
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  EXPECT_EQ(qorSetStyleName(object->GetUnknown(), c.text), c.written);
  EXPECT_EQ(object->told, c.told);
  std::string read;
  EXPECT_TRUE(qorGetStyleName(object->GetUnknown(), read));
  EXPECT_EQ(read, c.text);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPromptComStrings, ::testing::ValuesIn(kStringPropertyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(QorUiPromptComTest, TheStyleListIsMadeAndAnEmptyStyleNameTakesTheStandardOne)
{
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  QorStrObjIdList styles;
  qorPrepareStyleList(mDocument, "QOR_PROMPT_TEST_STYLES", nullptr, styles, object->GetUnknown());
  EXPECT_EQ(styles.count(), 0) << "nothing without record class";
  EXPECT_EQ(object->style, "");
  // With a record class the list gets its one standard entry, and the object's empty style name is
  // filled with that entry's name.
  qorPrepareStyleList(mDocument, "QOR_PROMPT_TEST_STYLES", QorDbDictRecord::desc(), styles,
                      object->GetUnknown());
  ASSERT_EQ(styles.count(), 1);
  EXPECT_EQ(object->style, QorDict::standardName());
  // The question on the object: a name in other case is written as the list has it.
  KyEdTestInput input({QorDict::standardName()});
  EXPECT_TRUE(qorPromptStyleNameDefault(styles, object->GetUnknown()));
  object->style = "Missing";
  KyEdTestInput again({""});
  EXPECT_FALSE(qorPromptStyleNameDefault(styles, object->GetUnknown()))
      << "a current name the list lacks asks nothing";
  EXPECT_EQ(again.left(), 1u);
}

TEST_F(QorUiPromptComTest, ACancelledStyleQuestionLeavesTheObjectsName)
{
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  QorStrObjIdList styles;
  qorPrepareStyleList(mDocument, "QOR_PROMPT_TEST_STYLES", QorDbDictRecord::desc(), styles,
                      object->GetUnknown());
  // Taken after the list was prepared, since filling the empty name has already written to the
  // object and left notes.
  const std::vector<std::string> toldBefore = object->told;
  KyEdTestInput cancelled({});
  EXPECT_FALSE(qorPromptStyleNameDefault(styles, object->GetUnknown()));
  EXPECT_EQ(object->style, QorDict::standardName());
  EXPECT_EQ(object->told, toldBefore) << "nothing written";
}

TEST_F(QorUiPromptComTest, UnknownNamesAndObjectsWithoutDispatchHaveNoDispatchId)
{
  CComPtr<CComObject<QorPromptTestObject>> object = CComObject<QorPromptTestObject>::create();
  QorCountingSink sink;
  // Lower case finds the property, so names are matched without regard to case. An unknown name
  // gives -1, which is DISPID_UNKNOWN, and so does an object whose QueryInterface refuses
  // IDispatch.
  EXPECT_EQ(qorGetDispId(object->GetUnknown(), "stylename"), kTestStyleName);
  EXPECT_EQ(qorGetDispId(object->GetUnknown(), "Colour"), -1);
  EXPECT_EQ(qorGetDispId(&sink, "StyleName"), -1);
  std::string text = "kept";
  EXPECT_FALSE(qorGetStringProperty(&sink, kTestStyleName, text));
  EXPECT_FALSE(qorSetStringProperty(&sink, kTestStyleName, "Tall"));
}

} // namespace
