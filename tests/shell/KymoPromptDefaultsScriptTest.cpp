// KymoPromptDefaultsScriptTest.cpp - prompts show their options and the
// default Enter takes, and a refused answer names what would be taken.
#include "KymoScriptFixture.h"

namespace {

// One scripted session with the texts it must print. The name becomes the suffix of the generated
// test's name, so it has to be unique in its list and hold only letters, digits and underscores,
// as GoogleTest requires.
struct PromptCase {
  const char* name;
  // Lines typed at the command line; an empty line is a bare Enter. {dir} stands for the test's
  // own folder.
  std::string script;
  /// Texts the output holds in this order: the prompts, then what Enter did.
  std::vector<std::string> shown;
};

// Joins the fixture's run() and folder with one PromptCase per test.
class KymoPromptDefaultsTest : public KymoScriptFixture,
                               public ::testing::WithParamInterface<PromptCase> {};

TEST_P(KymoPromptDefaultsTest, ShowsTheDefaultAndEnterTakesIt)
{
  // The folder is filled in here because mFolder belongs to the running fixture and isn't known
  // yet when the list of cases is built.
  const KymoRun r = run(inFolder(GetParam().script, mFolder));
  EXPECT_EQ(r.exitCode, 0) << r.output;
  expectInOrder(r, GetParam().shown);
}

// Several cases ask three times: the first answer sets a value, the second prompt offers it and
// gets Enter, and the third shows that Enter kept it. With LUPREC the defaults run <4>, answered
// by 6, then <6> and <6> again. Where no later prompt can tell, a listing does: Enter at UNDO
// takes 1, which removes the line and leaves 0 objects. The first height prompt is matched only up
// to "<", so its starting default isn't pinned. The rotation is typed as 45 degrees but listed in
// radians, 0.785398.
INSTANTIATE_TEST_SUITE_P(
    Prompts, KymoPromptDefaultsTest,
    ::testing::Values(
        PromptCase{"SetvarShowsTheValueEnterKeeps",
                   "setvar luprec 6\nsetvar luprec\n\nsetvar luprec\n\n",
                   {"Enter new value for LUPREC <4>: 6",
                    "Enter new value for LUPREC <6>: ", "Enter new value for LUPREC <6>: "}},
        PromptCase{"SetvarOfATextShowsIt",
                   "layer new walls\n\nsetvar clayer walls\nsetvar clayer\n\nsetvar clayer\n\n",
                   {"Enter new value for CLAYER <0>: walls", "Enter new value for CLAYER <walls>: ",
                    "Enter new value for CLAYER <walls>: "}},
        PromptCase{"ColorShowsTheCurrentEnterKeeps",
                   "color 3\ncolor\n\ncolor\n\n",
                   {"New current color [BYLAYER/BYBLOCK] or 1-255 <BYLAYER>: 3",
                    "New current color [BYLAYER/BYBLOCK] or 1-255 <3>: ",
                    "New current color [BYLAYER/BYBLOCK] or 1-255 <3>: "}},
        PromptCase{"LayerColorOffersWhite",
                   "layer color\n\n\n\n",
                   {"New color 1-255 <7>: ", "Enter name of layer <0>: "}},
        PromptCase{"LayerNameOffersTheCurrentLayer",
                   "layer new walls set\n\n\nlayer set walls\n\nlayer on\n\n\nlayer set\n\n\n",
                   {"Enter name of layer <0>: ", "Enter name of layer <walls>: ",
                    "Enter name of layer <walls>: "}},
        PromptCase{"UndoAloneShowsItsOptions",
                   "line 0,0 1,1\n\nundo\n\nlist\n\n",
                   {"Enter the number of operations to undo or [BEgin/End/Mark/Back] <1>: ",
                    "0 objects in model space."}},
        PromptCase{"TextOffersTheLastHeightAndRotation",
                   "text 0,0 3.5 45 first\ntext 5,5\n\n\nsecond\nlist\n\n",
                   {"Specify height <", "Specify height <3.5000>: ",
                    "Specify rotation angle <45>: ", "Enter text: second",
                    "\"first\"  at X=0.0000 Y=0.0000 Z=0.0000  height 3.5000  rotation 0.785398",
                    "\"second\"  at X=5.0000 Y=5.0000 Z=0.0000  height 3.5000  rotation 0.785398"}},
        PromptCase{"HatchTakesSolidOnEnter",
                   "circle 0,0 1\nhatch\n\nall\n\nlist\n\n",
                   {"Pattern name or [SOLID] <SOLID>: ", "SOLID"}},
        PromptCase{"RenderShowsItsViewsAndOptions",
                   "line 0,0 1,1\n\nrender {dir}/a.png\n\nrender {dir}/b.png --mode\n\n\n",
                   {"View or option [top/bottom/front/back/left/right/swiso/seiso/neiso/nwiso/"
                    "current/--size/--mode/--stream/--grips/--window] <top>: ",
                    "Mode [wire/hidden/shaded] <wire>: "}}),
    [](const auto& info) { return std::string(info.param.name); });

// A session that has to fail, and the one message that must explain why.
struct RefusalCase {
  const char* name;
  std::string script;
  // Looked for as a substring, so punctuation and the order of the listed choices count.
  const char* message;
};

class KymoRefusalNamesChoicesTest : public KymoScriptFixture,
                                    public ::testing::WithParamInterface<RefusalCase> {};

// Both checks are needed: the exit code alone would also accept a failure for some other reason,
// and the message alone a session that still reported success.
TEST_P(KymoRefusalNamesChoicesTest, FailsNamingWhatWouldBeTaken)
{
  // The line gives the render cases something in the drawing. The empty line after it ends LINE;
  // without it the script's first word would be read as another point.
  const KymoRun r = run("line 0,0 1,1\n\n" + inFolder(GetParam().script, mFolder));
  EXPECT_NE(r.exitCode, 0) << r.output;
  EXPECT_NE(r.output.find(GetParam().message), std::string::npos) << r.output;
}

// Some values sit right at the limit: 256 is one past the last color index, and 0 is the largest
// scale that "above 0" excludes. LayerMissing first makes "walls", so the message has to list the
// drawing's actual layers, 0 and walls, and not a fixed text.
INSTANTIATE_TEST_SUITE_P(
    Refusals, KymoRefusalNamesChoicesTest,
    ::testing::Values(
        RefusalCase{"SetvarOutOfRange", "setvar pickbox 99\n",
                    "Invalid value for PICKBOX: it takes an integer from 0 to 50."},
        RefusalCase{"SetvarLayerMissing", "setvar clayer nowhere\n",
                    "Invalid value for CLAYER: it takes the name of a layer of the drawing."},
        RefusalCase{"SetvarScaleNotPositive", "setvar ltscale 0\n",
                    "Invalid value for LTSCALE: it takes a number above 0."},
        RefusalCase{"ColorOutOfRange", "color 256\n",
                    "Invalid color \"256\": give BYLAYER, BYBLOCK or an index from 1 to 255."},
        RefusalCase{"LayerMissing", "layer new walls\n\nlayer set roof\n",
                    "No layer \"roof\"; the drawing's layers: 0, walls."},
        RefusalCase{"RenderViewUnknown", "render {dir}/a.png above\n",
                    "Unknown view or option \"above\": give one of top/bottom/front/back/left/"
                    "right/swiso/seiso/neiso/nwiso/current, --size, --mode, --stream, --grips or "
                    "--window."},
        RefusalCase{"RenderModeUnknown", "render {dir}/a.png --mode sketch\n",
                    "Invalid mode \"sketch\": give wire, hidden or shaded."},
        RefusalCase{"RenderSizeUnreadable", "render {dir}/a.png --size big\n",
                    "Invalid size \"big\": give width x height, each from 1 to 8192 (800x600)."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
