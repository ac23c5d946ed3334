// QorUiFvEdgePaneFixture.h - the edge pane of the component editor shown
// for an edge of the user's choice, with the drawing's profile definitions
// to offer and the pane's profile combo read back.
#pragma once
#include <memory>
#include <vector>

#include "QorDbProfileDef.h"
#include "QorGeProfile.h"
#include "QorUiFvEdgeParameterEditor.h"
#include "QorUiFvPaneFixture.h"

namespace {

using EdgeEditor = QorUiFvEdgeParameterEditor;
using Edge = QorGeNestedGridEdgeDef;

constexpr int kProfileControls[] = {EdgeEditor::kProfileCombo,  EdgeEditor::kFitDepthCheck,
                                    EdgeEditor::kFitWidthCheck, EdgeEditor::kMirrorXCheck,
                                    EdgeEditor::kMirrorYCheck,  EdgeEditor::kRotationBox};

class QorUiFvEdgeEditorTest : public QorUiFvPaneTest {
protected:
  EdgeEditor* show(Edge* edge)
  {
    EXPECT_EQ(doc.showComponent(&sender, QorUiDocGaCompBase::kViewEdge, edge), 0);
    return dynamic_cast<EdgeEditor*>(pane(2));
  }
  /// A new boundary edge without a profile.
  Edge* plainEdge()
  {
    Edge* edge = doc.newBoundaryEdge(nullptr);
    if (edge) {
      EXPECT_EQ(edge->setProfileDefId(KyDbObjectId()), Kymo::eOk);
    }
    return edge;
  }
  /// A profile definition of the drawing under the name.
  KyDbObjectId addProfile(const char* name)
  {
    QorGeProfile square;
    square.addRing(std::make_unique<QorGeRing>(
        std::vector<KyGePoint2d>{{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
    auto definition = std::make_unique<QorDbProfileDef>();
    definition->setDatabaseDefaults(doc.database());
    EXPECT_EQ(definition->setProfile(square, false, {0, 0}), Kymo::eOk);
    QorDictProfileDef dictionary(doc.database());
    EXPECT_TRUE(dictionary.isValid());
    KyDbObjectId id;
    EXPECT_EQ(dictionary.setAt(name, std::move(definition), &id), Kymo::eOk);
    return id;
  }
  int comboSelection() const
  {
    return int(::SendMessage(item(EdgeEditor::kProfileCombo), CB_GETCURSEL, 0, 0));
  }
};

} // namespace
