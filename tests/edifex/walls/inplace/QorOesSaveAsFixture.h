// QorOesSaveAsFixture.h - the wall of the endcap edit tests with an opening
// and an opening endcap style, for the tests of the endcap save-as
// worksheet, and what its target box shows of an item.
#pragma once
#include <string>

#include "QorWallEndcapEditTest.h"

/// The wall's endcap style "Nib" and an opening endcap style "Doorway" of
/// an opening in the wall.
class QorOesSaveAsFixture : public QorWallEndcapEditTest {
protected:
  void SetUp() override
  {
    QorWallEndcapEditTest::SetUp();
    QorDictOpeningEndcapStyle styles(drawing());
    ASSERT_TRUE(styles.isValid(false));
    ASSERT_EQ(styles.setAt("Doorway", styles.createRecord(), &mOes), Kymo::eOk);
    mOpening = addOpening(mWall, 1000.0);
  }
  KyDbObjectId mOes, mOpening;
};

/// An item of an extended combo box as it shows: its text and its images
/// unselected and selected.
struct QorComboExItemShown {
  std::string text;
  int image = -1, selectedImage = -1;
};

inline QorComboExItemShown qorComboExItemShown(HWND dialog, int comboId, int index)
{
  char text[64] = {};
  COMBOBOXEXITEM item;
  item.mask = CBEIF_TEXT | CBEIF_IMAGE | CBEIF_SELECTEDIMAGE;
  item.iItem = index;
  item.pszText = text;
  item.cchTextMax = int(sizeof text);
  ::SendDlgItemMessage(dialog, comboId, CBEM_GETITEM, 0, LPARAM(&item));
  return {text, item.iImage, item.iSelectedImage};
}
