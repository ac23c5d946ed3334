// QorUiPropPalSetEventsTest.cpp - the palette-set event sinks: the sequence
// of operations each palette change reaches, the guarded forwarding, and
// the extended data a sink puts on the palette while it is shown.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "KyApDocManager.h"
#include "KyComRegistry.h"
#include "KyEdSysVar.h"
#include "KyPpPaletteSet.h"
#include "KyPpPropertyPalette.h"
#include "QorPanelsModuleTest.h"
#include "QorUiPaletteVisibility.h"
#include "QorUiPropPalSetEvents.h"

namespace {

/// Notes each operation an event reaches, one word each.
class QorRecordingPaletteSink : public QorUiPropPalSetEvents {
public:
  std::vector<std::string> heard;

protected:
  HRESULT onPaletteActivated(const VARIANT&) override { return note("activated"); }
  HRESULT onPaletteRemoved(const VARIANT&) override { return note("removed"); }
  HRESULT onPaletteAdded(const VARIANT&) override { return note("added"); }
  // The new side arrives as a number in lVal: floating is noted as "docked -1" and docking on the
  // right as "docked 1".
  HRESULT onDockingChanged(const VARIANT& side) override
  {
    return note("docked " + std::to_string(side.lVal));
  }
  // The first argument is left out of the note; the second is the count the palette reports, so
  // contentChanged(2) is heard as "content 2".
  HRESULT onContentChanged(const VARIANT&, const VARIANT& count) override
  {
    return note("content " + std::to_string(count.lVal));
  }
  HRESULT onShown() override { return note("shown"); }
  HRESULT onHidden() override { return note("hidden"); }

private:
  HRESULT note(const std::string& what)
  {
    heard.push_back(what);
    return S_OK;
  }
};

/// Throws from every operation, as a faulty plug-in's sink might.
class QorThrowingPaletteSink : public QorUiPropPalSetEvents {
protected:
  // The operations throw different kinds of exception so that the forwarding has to tell them
  // apart: a standard exception gives E_FAIL, a failed allocation E_OUTOFMEMORY, a _com_error the
  // code it carries, and something else, here the thrown 7, E_ABORT.
  HRESULT onPaletteActivated(const VARIANT&) override { throw std::runtime_error("activated"); }
  HRESULT onPaletteRemoved(const VARIANT&) override { throw std::bad_alloc(); }
  HRESULT onPaletteAdded(const VARIANT&) override { throw _com_error(DISP_E_BADINDEX); }
  HRESULT onDockingChanged(const VARIANT&) override { throw 7; }
  HRESULT onContentChanged(const VARIANT&, const VARIANT&) override
  {
    throw std::runtime_error("content");
  }
  HRESULT onShown() override { throw _com_error(E_ACCESSDENIED_TEST); }
  HRESULT onHidden() override { throw std::bad_alloc(); }

public:
  static constexpr HRESULT E_ACCESSDENIED_TEST = kyHresult(0x80070005);
};

using PaletteEventFire = std::function<HRESULT(IKyPpPaletteSetEvents&)>;

struct PaletteGuardCase {
  const char* name;
  PaletteEventFire fire;
  HRESULT thrownGives;
};

std::vector<PaletteGuardCase> paletteGuardCases()
{
  // Captured by value below, since the cases outlive this function and a reference to the empty
  // variant would dangle.
  const CComVariant none;
  return {
      {"paletteActivated", [none](auto& s) { return s.OnPaletteActivated(none); }, E_FAIL},
      {"paletteRemoved", [none](auto& s) { return s.OnPaletteRemoved(none); }, E_OUTOFMEMORY},
      {"paletteAdded", [none](auto& s) { return s.OnPaletteAdded(none); }, DISP_E_BADINDEX},
      {"dockingChanged", [none](auto& s) { return s.OnDockingChanged(none); }, E_ABORT},
      {"contentChanged", [none](auto& s) { return s.OnContentChanged(none, none); }, E_FAIL},
      {"shown", [](auto& s) { return s.OnShowHide(VARIANT_TRUE); },
       QorThrowingPaletteSink::E_ACCESSDENIED_TEST},
      {"hidden", [](auto& s) { return s.OnShowHide(VARIANT_FALSE); }, E_OUTOFMEMORY},
  };
}

class QorUiPropPalSetEventsGuard : public ::testing::TestWithParam<PaletteGuardCase> {};

TEST_P(QorUiPropPalSetEventsGuard, TheBaseAnswersNotImplemented)
{
  CComPtr<CComObject<QorUiPropPalSetEvents>> sink = CComObject<QorUiPropPalSetEvents>::create();
  EXPECT_EQ(GetParam().fire(*sink), E_NOTIMPL);
}

// An exception must not cross a COM call, where the caller expects nothing but an HRESULT.
TEST_P(QorUiPropPalSetEventsGuard, AThrowingOperationGivesAResultNotAnException)
{
  CComPtr<CComObject<QorThrowingPaletteSink>> sink = CComObject<QorThrowingPaletteSink>::create();
  EXPECT_EQ(GetParam().fire(*sink), GetParam().thrownGives);
}

INSTANTIATE_TEST_SUITE_P(Events, QorUiPropPalSetEventsGuard,
                         ::testing::ValuesIn(paletteGuardCases()),
                         [](const auto& info) { return std::string(info.param.name); });

/// The palette as a case starts: shown or not, and what "OPMSTATE" says.
struct PaletteAtConnect {
  bool visible;
  int opmState;
};

struct PaletteSequenceCase {
  const char* name;
  PaletteAtConnect start;
  std::function<void()> after; // what happens to the palette once connected
  // Begins with what connect() itself told, since connecting reports the palette's present state
  // before anything changes.
  std::vector<std::string> heard;
};

void setPaletteVisible(bool visible)
{
  kyppPaletteSet().put_Visible(visible ? VARIANT_TRUE : VARIANT_FALSE);
}

std::vector<PaletteSequenceCase> paletteSequenceCases()
{
  return {
      {"connectingToAHiddenPaletteTellsHidden", {false, 0}, [] {}, {"hidden"}},
      {"connectingToAShownPaletteTellsShown", {true, 1}, [] {}, {"shown"}},
      {"showAndHide",
       {false, 0},
       [] {
         setPaletteVisible(true);
         setPaletteVisible(false);
       },
       {"hidden", "shown", "hidden"}},
      {"undockingAndDockingAgain",
       {true, 1},
       [] {
         kyppPaletteSet().SetDockingState(kKyPpFloating, RECT{100, 100, 400, 700});
         kyppPaletteSet().SetDockingState(kKyPpDockRight, RECT{0, 0, 300, 600});
       },
       {"shown", "docked -1", "docked 1"}},
      {"aRefreshedPaletteTellsItsContent",
       {true, 1},
       [] { EXPECT_EQ(qorRefreshPropertyPalette(), S_OK); },
       {"shown", "content 0"}},
      {"aHiddenPaletteOnItsWayToOpenIsReadAgainBeforeTheContent",
       {false, 3},
       [] {
         // The palette was hidden with state 3 when the sink connected, which makes the sink look
         // again at the next content change. It then finds the palette hidden with state 0, so the
         // second "hidden" comes ahead of the first "content 2". The next change is passed on
         // without another look.
         kyedSetPaletteState(0);
         kyppPaletteSet().contentChanged(2);
         kyppPaletteSet().contentChanged(2);
       },
       {"hidden", "hidden", "content 2", "content 2"}},
      {"aClosedPaletteIsNotReadAgain",
       {false, 0},
       [] { kyppPaletteSet().contentChanged(2); },
       {"hidden", "content 2"}},
      {"anOperationShowsAndHidesAHiddenPalette",
       {false, 0},
       [] {
         QorPaletteState* state = qorBeginTemporaryPalette();
         qorEndTemporaryPalette(state);
       },
       {"hidden", "shown", "hidden"}},
  };
}

class QorUiPropPalSetEventsSequence : public QorPanelsDocumentTest,
                                      public ::testing::WithParamInterface<PaletteSequenceCase> {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    // The starting side, visibility and state are set while the sink is not yet connected, so none
    // of it gets into heard. The palette set is shared between tests, so the start must not depend
    // on what an earlier one left.
    kyppPaletteSet().SetDockingState(kKyPpDockLeft, RECT{0, 0, 300, 600});
    setPaletteVisible(GetParam().start.visible);
    kyedSetPaletteState(GetParam().start.opmState);
  }
  void TearDown() override
  {
    mSink->disconnect();
    setPaletteVisible(false);
    kyppPaletteSet().SetDockingState(kKyPpDockLeft, RECT{0, 0, 300, 600});
    QorPanelsDocumentTest::TearDown();
  }
  CComPtr<CComObject<QorRecordingPaletteSink>> mSink =
      CComObject<QorRecordingPaletteSink>::create();
};

TEST_P(QorUiPropPalSetEventsSequence, TheSinkHearsTheSequence)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  GetParam().after();
  EXPECT_EQ(mSink->heard, GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(Cases, QorUiPropPalSetEventsSequence,
                         ::testing::ValuesIn(paletteSequenceCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QorUiPropPalSetEventsConnection, ADisconnectedSinkHearsNothingMore)
{
  CComPtr<CComObject<QorRecordingPaletteSink>> sink = CComObject<QorRecordingPaletteSink>::create();
  // Counted relative to what is there, since other sinks may be connected to the shared palette
  // set.
  const std::size_t before = kyppPaletteSet().connectedSinks();
  ASSERT_EQ(sink->connect(), S_OK);
  EXPECT_EQ(kyppPaletteSet().connectedSinks(), before + 1);
  EXPECT_EQ(sink->disconnect(), S_OK);
  // A second disconnect finds no connection and answers S_FALSE, so a caller may disconnect
  // without keeping track.
  EXPECT_EQ(sink->disconnect(), S_FALSE);
  kyppPaletteSet().contentChanged(1);
  EXPECT_EQ(kyppPaletteSet().connectedSinks(), before);
  // The single "hidden" is from connect(); the content change after the disconnect adds nothing.
  // This needs the palette to be hidden when the test starts, as the fixtures above leave it.
  EXPECT_EQ(sink->heard, std::vector<std::string>{"hidden"});
}

TEST(QorUiPropPalSetEventsConnection, UpdatingFromNoPaletteSetIsRefused)
{
  CComPtr<CComObject<QorRecordingPaletteSink>> sink = CComObject<QorRecordingPaletteSink>::create();
  EXPECT_EQ(sink->updateState(nullptr), E_POINTER);
  EXPECT_TRUE(sink->heard.empty());
}

constexpr DISPID kExtendedDrawingProperty = 1;

/// Extended data with one read-only text, "Drawing".
class QorTestExtendedData : public KyDispatchImpl<IDispatch> {
public:
  using Interfaces = KyInterfaces<IDispatch>;
  QorTestExtendedData() : mTable(IDispatch::iid)
  {
    // There is a getter and no put, which is why the palette's dump marks the property as
    // read-only.
    mTable.add(kExtendedDrawingProperty, "Drawing", INVOKE_PROPERTYGET,
               [this](const std::vector<VARIANT*>&, VARIANT* result) {
                 return CComVariant(CComBSTR::fromUtf8(drawing).view()).Detach(result);
               });
  }
  std::string drawing;

protected:
  const KyDispatchTable& dispatchTable() const override { return mTable; }

private:
  KyDispatchTable mTable;
};

/// Makes its extended data (or fails as told) and names the current
/// drawing in it; counts how often it was asked to refresh.
class QorTestExtendedSink : public QorUiPropPalSetEventsExtendedData {
public:
  HRESULT createResult = S_OK;
  bool createNothing = false;
  int refreshes = 0;
  // The sink's own reference, kept so that a refresh can change the same object and a test can
  // hand it back as the one removed.
  CComPtr<CComObject<QorTestExtendedData>> data;
  using QorUiPropPalSetEventsExtendedData::OnShowHide;

protected:
  // Fills in the drawing's name before handing the object out. The AddRef is for the caller, who
  // owns what comes back through out; data keeps its own reference. When told to fail or to make
  // nothing, out is not touched.
  HRESULT createExtendedData(IUnknown** out) override
  {
    if (FAILED(createResult) || createNothing)
      return createResult;
    data = CComObject<QorTestExtendedData>::create();
    data->drawing = currentName();
    *out = data->GetUnknown();
    (*out)->AddRef();
    return S_OK;
  }
  // Changes the listed object in place and then has the palette read it again; setting the name
  // alone would tell the palette nothing. data must exist by now, so a refresh has to follow a
  // successful creation.
  HRESULT refreshExtendedData() override
  {
    ++refreshes;
    data->drawing = currentName();
    return updateExtension();
  }

private:
  static std::string currentName() { return kyDocManagerPtr()->curDocument()->fileName(); }
};

/// A sink with extended data connected to the palette of a drawing.
class QorUiPropPalSetEventsExtended : public QorPanelsDocumentTest {
protected:
  void SetUp() override
  {
    QorPanelsDocumentTest::SetUp();
    setPaletteVisible(false);
    kyppPaletteSet().SetDockingState(kKyPpDockLeft, RECT{0, 0, 300, 600});
    // Switch A says whether the data is listed, B whether it comes before the command's object.
    // Both are set here so that a test does not start with what the one before it chose.
    qorSetPaletteExtensionSwitchA(true);
    qorSetPaletteExtensionSwitchB(false);
  }
  void TearDown() override
  {
    // A test may have let the sink go itself, so the pointer can be null here. The sink is
    // disconnected before the palette is hidden and hears nothing of that.
    if (mSink)
      mSink->disconnect();
    mSink.Release();
    kyedSetIUnknownForCurrentCommand(nullptr);
    setPaletteVisible(false);
    QorPanelsDocumentTest::TearDown();
  }
  static std::string dump() { return kyppDump(kyppRows()); }
  CComPtr<CComObject<QorTestExtendedSink>> mSink = CComObject<QorTestExtendedSink>::create();
};

TEST_F(QorUiPropPalSetEventsExtended, TheDataIsListedFromTheShowOnAndLeftOutDuringAnOperation)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  EXPECT_EQ(dump(), "") << "a hidden palette gets no data";
  setPaletteVisible(true);
  EXPECT_EQ(dump(), "Extended\n  Drawing = plan.qdf (read-only)\n");
  // The palette is already visible, so its visibility does not change; the data is taken out of
  // the list for the operation and put back at its end.
  QorPaletteState* state = qorBeginTemporaryPalette();
  EXPECT_EQ(dump(), "");
  qorEndTemporaryPalette(state);
  EXPECT_EQ(dump(), "Extended\n  Drawing = plan.qdf (read-only)\n");
}

TEST_F(QorUiPropPalSetEventsExtended, AnOperationThatShowsThePaletteLeavesTheDataOut)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  // Here the operation itself causes the show. The sink is connected and hidden data would
  // normally be listed at this point, yet it must stay out until the operation is over.
  QorPaletteState* state = qorBeginTemporaryPalette();
  EXPECT_EQ(state->status, 0) << "shown for the operation";
  EXPECT_EQ(dump(), "");
  qorEndTemporaryPalette(state);
  EXPECT_EQ(dump(), "Extended\n  Drawing = plan.qdf (read-only)\n")
      << "the palette is hidden again, the data is kept for the next show";
}

TEST_F(QorUiPropPalSetEventsExtended, ConnectingToAShownPaletteListsTheDataAtOnce)
{
  setPaletteVisible(true);
  ASSERT_EQ(mSink->connect(), S_OK);
  EXPECT_EQ(dump(), "Extended\n  Drawing = plan.qdf (read-only)\n");
}

TEST_F(QorUiPropPalSetEventsExtended, AnotherCurrentDrawingRefreshesTheDataOnce)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  setPaletteVisible(true);
  // The sink remembers which drawing its data names. A content change with the same drawing is no
  // reason to refresh; after the switch to section.qdf the first change refreshes and the second
  // finds the drawing already known, so two changes count 1.
  kyppPaletteSet().contentChanged(0);
  EXPECT_EQ(mSink->refreshes, 0) << "the same drawing";
  KyApDocument* second = kyDocManagerPtr()->newDocument("section.qdf");
  ASSERT_EQ(kyDocManagerPtr()->setCurDocument(second), Kymo::eOk);
  kyppPaletteSet().contentChanged(0);
  kyppPaletteSet().contentChanged(0);
  EXPECT_EQ(mSink->refreshes, 1);
  EXPECT_EQ(dump(), "Extended\n  Drawing = section.qdf (read-only)\n");
}

TEST_F(QorUiPropPalSetEventsExtended, ThePaletteDroppingTheDataDetachesIt)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  setPaletteVisible(true);
  CComPtr<CComObject<QorTestExtendedData>> other = CComObject<QorTestExtendedData>::create();
  // A removal is told with the object removed. One that is not the sink's own data must be
  // ignored, or the list would lose its entry for no reason.
  EXPECT_EQ(mSink->OnPaletteRemoved(CComVariant(other->GetUnknown())), S_OK);
  EXPECT_NE(dump(), "") << "another palette's object leaves the data";
  CComVariant asDispatch;
  asDispatch.vt = VT_DISPATCH;
  asDispatch.pdispVal = mSink->data;
  // The variant is filled by hand and releases its pointer when it goes, so it needs a reference
  // of its own. The data comes as IDispatch here and must still be recognised.
  mSink->data->AddRef();
  EXPECT_EQ(mSink->OnPaletteRemoved(asDispatch), S_OK);
  EXPECT_EQ(dump(), "");
}

TEST_F(QorUiPropPalSetEventsExtended, ASinkWithoutDataOfItsOwnAnswersNotImplemented)
{
  CComPtr<CComObject<QorUiPropPalSetEventsExtendedData>> plain =
      CComObject<QorUiPropPalSetEventsExtendedData>::create();
  // The class can be made without an override of createExtendedData; it then answers E_NOTIMPL and
  // puts nothing on the palette.
  EXPECT_EQ(plain->OnShowHide(VARIANT_TRUE), E_NOTIMPL);
  EXPECT_EQ(plain->OnShowHide(VARIANT_FALSE), E_NOTIMPL);
  EXPECT_EQ(plain->updateExtension(), S_FALSE) << "no extension to refresh";
  EXPECT_EQ(dump(), "");
}

// Without the host's palette objects the sinks and helpers answer why and
// change nothing.
TEST_F(QorUiPropPalSetEventsExtended, WithoutThePalettesObjectsNothingIsShown)
{
  // The two classes are taken away in turn, the extension put back before the palette set goes, so
  // that each answer has one cause. A missing palette set gives the class error from connect(),
  // status 1 from the plain show and -1 from a temporary one.
  ASSERT_EQ(kyComUnregisterClass(CLSID_KyPpPaletteExtension), S_OK);
  EXPECT_EQ(mSink->OnShowHide(VARIANT_TRUE), REGDB_E_CLASSNOTREG);
  ASSERT_EQ(kyppRegisterPaletteExtensionClass(), S_OK);
  ASSERT_EQ(kyComUnregisterClass(CLSID_KyPpPaletteSet), S_OK);
  EXPECT_EQ(mSink->connect(), REGDB_E_CLASSNOTREG);
  EXPECT_EQ(qorShowPropertyPalette().status, 1);
  QorPaletteState* state = qorBeginTemporaryPalette();
  EXPECT_EQ(state->status, -1);
  qorEndTemporaryPalette(state);
  EXPECT_EQ(qorRefreshPropertyPalette(), E_FAIL);
  // Put back for TearDown and later tests, which use the same registry.
  ASSERT_EQ(kyppRegisterPaletteSetClass(), S_OK);
}

TEST_F(QorUiPropPalSetEventsExtended, ALetGoSinkTakesItsDataAlong)
{
  ASSERT_EQ(mSink->connect(), S_OK);
  setPaletteVisible(true);
  mSink->disconnect();
  // With its last reference gone the sink takes its data off the list, so the dump is empty
  // although the palette is still visible.
  mSink.Release();
  EXPECT_EQ(dump(), "");
}

struct ExtendedCreateCase {
  const char* name;
  HRESULT createResult;
  bool createNothing;
  HRESULT shownGives;
};

class QorUiPropPalSetEventsCreate : public QorUiPropPalSetEventsExtended,
                                    public ::testing::WithParamInterface<ExtendedCreateCase> {};

TEST_P(QorUiPropPalSetEventsCreate, TheShowAnswersHowTheDataWasMade)
{
  mSink->createResult = GetParam().createResult;
  mSink->createNothing = GetParam().createNothing;
  // Called on the sink directly, with nothing connected and the palette hidden, so that the
  // creation's result is what comes back. A creation that answers S_OK but makes nothing gives
  // E_FAIL; the other failures are passed on unchanged.
  EXPECT_EQ(mSink->OnShowHide(VARIANT_TRUE), GetParam().shownGives);
  EXPECT_EQ(dump(),
            GetParam().shownGives == S_OK ? "Extended\n  Drawing = plan.qdf (read-only)\n" : "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QorUiPropPalSetEventsCreate,
    ::testing::Values(ExtendedCreateCase{"made", S_OK, false, S_OK},
                      ExtendedCreateCase{"refused", E_OUTOFMEMORY, false, E_OUTOFMEMORY},
                      ExtendedCreateCase{"nothingMade", S_OK, true, E_FAIL},
                      ExtendedCreateCase{"notImplemented", E_NOTIMPL, false, E_NOTIMPL}),
    [](const auto& info) { return std::string(info.param.name); });

/// An automation object the command lists, so the extended data has company.
class QorTestCommandObject : public QorTestExtendedData {};

struct PaletteOrderCase {
  const char* name;
  std::function<void()> switches; // run with the data shown, listed first
  std::string dump;
};

TEST_F(QorUiPropPalSetEventsExtended, TheSecondSwitchPutsTheDataBeforeOrAfterTheCommand)
{
  const std::vector<PaletteOrderCase> cases = {
      {"firstAsTheShowLeavesIt", [] {},
       "Extended\n  Drawing = plan.qdf (read-only)\n"
       "Command\n  Drawing = wall (read-only)\n"},
      {"afterOnceSwitchedOff", [] { qorSetPaletteExtensionSwitchB(false); },
       "Command\n  Drawing = wall (read-only)\n"
       "Extended\n  Drawing = plan.qdf (read-only)\n"},
      {"switchedOffWhileNotListedStaysOff",
       [] {
         // Switch A takes the data off the list, B is turned off meanwhile, and A lists the data
         // again. The choice made in between must hold, so the data comes after the command.
         qorSetPaletteExtensionSwitchA(false);
         qorSetPaletteExtensionSwitchB(false);
         qorSetPaletteExtensionSwitchA(true);
       },
       "Command\n  Drawing = wall (read-only)\n"
       "Extended\n  Drawing = plan.qdf (read-only)\n"},
  };
  CComPtr<CComObject<QorTestCommandObject>> command = CComObject<QorTestCommandObject>::create();
  command->drawing = "wall";
  ASSERT_EQ(mSink->connect(), S_OK);
  for (const PaletteOrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Hiding and showing again puts the data back in first place, undoing what the case before
    // switched. SetUp leaves switch B off, yet the first case finds the data ahead of the command:
    // it is the show that puts it there.
    setPaletteVisible(false);
    setPaletteVisible(true);
    kyedSetIUnknownForCurrentCommand(command->GetUnknown());
    c.switches();
    EXPECT_EQ(dump(), c.dump);
  }
}

} // namespace
