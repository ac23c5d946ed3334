// KyUiPickDialogs.cpp - the host's property pick dialogs.
#include "KyUiPickDialogs.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "KyAfxWnd.h"
#include "KyDbSymbolTable.h"
#include "KyResBuf.h"
#include "KyUiHostWindows.h"
#include "KyWinCommCtrl.h"
#include "KyWinDialog.h"

namespace {

// Runs one modal combo-box dialog for each drawing property, using a template built in memory.
// Each exported function prepares the choices, the starting text and an accept callback; on OK the
// callback parses the box's text and stores the result in a variable it captured by reference. A
// refused text fails the data exchange, so the dialog stays up and can be corrected. Words are
// matched without regard to case and text from the first bracket on is dropped, so a list item
// such as "BYLAYER (7)" can be taken as it stands.
std::string upper(std::string text)
{
  // The lambda takes unsigned char because toupper is undefined for negative values, which a plain
  // char above 127 can be.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

/// The text up to a list item's note in brackets, without surrounding blanks.
std::string valueWord(const std::string& text)
{
  // Without a bracket, find gives npos and the whole text is kept.
  const std::string head = text.substr(0, text.find('('));
  const auto first = head.find_first_not_of(' ');
  if (first == std::string::npos)
    return {};
  // Only the outer blanks go: " MY HATCH (x)" gives "MY HATCH", with its inner blank still there
  // for the caller to judge.
  return head.substr(first, head.find_last_not_of(' ') - first + 1);
}

// The number must fill the whole text: "12a", "+5", an empty text and a value too large for int
// all give nullopt.
std::optional<int> wholeNumber(const std::string& text)
{
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size())
    return std::nullopt;
  return value;
}

/// A dialog of one box holding a value and the usual choices; OK takes the box's
/// text when `accept` does, else says `refusal` and keeps the dialog open.
class PickDialog : public CDialog {
public:
  PickDialog(std::string caption, std::string label, std::vector<std::string> choices,
             std::string value, std::function<bool(const std::string&)> accept, std::string refusal)
      : CDialog(0), mCaption(std::move(caption)), mLabel(std::move(label)),
        mChoices(std::move(choices)), mValue(std::move(value)), mAccept(std::move(accept)),
        mRefusal(std::move(refusal))
  {
  }
  INT_PTR DoModal() override
  {
    // The host frame owns the dialog and is disabled while it runs; without a frame the dialog has
    // no owner.
    CFrameWnd* owner = kyedGetKymoFrame();
    return DialogBoxIndirectParam(AfxGetResourceHandle(), dialogTemplate(),
                                  owner ? owner->m_hWnd : nullptr, kyAfxDlgProc,
                                  reinterpret_cast<LPARAM>(this));
  }
  BOOL OnInitDialog() override
  {
    // The list is filled before the base class runs, because its OnInitDialog makes the first data
    // exchange, which sets the box's text.
    for (const std::string& choice : mChoices)
      ::SendDlgItemMessage(m_hWnd, KYUI_IDC_PICK_VALUE, CB_ADDSTRING, 0,
                           reinterpret_cast<LPARAM>(choice.c_str()));
    return CDialog::OnInitDialog();
  }
  void DoDataExchange(CDataExchange* dx) override
  {
    if (!dx->m_bSaveAndValidate) {
      // The present value as it is, not the first choice it begins.
      ::SetWindowText(dx->PrepareCtrl(KYUI_IDC_PICK_VALUE), mValue.c_str());
      return;
    }
    // mValue takes the typed text even if it is refused below, so the result of a pick comes from
    // what the callback stored, not from mValue.
    DDX_CBString(dx, KYUI_IDC_PICK_VALUE, mValue);
    if (!mAccept(mValue)) {
      AfxMessageBox(mRefusal.c_str(), MB_ICONWARNING);
      // Fail abandons the exchange, so UpdateData returns FALSE and OK does not end the dialog.
      dx->Fail();
    }
  }

private:
  QorRmDialogTemplate dialogTemplate() const
  {
    QorRmDialogTemplate t;
    t.style = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.caption = mCaption;
    t.cx = 186, t.cy = 62;
    auto add = [&](const std::string& text, int id, const char* cls, std::uint32_t style, int x,
                   int y, int w, int h) {
      QorRmDialogItem item;
      item.text = text;
      item.id = id;
      item.className = cls;
      item.style = WS_CHILD | WS_VISIBLE | style;
      item.x = x, item.y = y, item.cx = w, item.cy = h;
      t.items.push_back(item);
    };
    // The label must come directly before the box: its mnemonic (the & letter) moves the focus to
    // the next control in template order.
    add(mLabel, -1, WC_STATIC, SS_LEFT, 7, 9, 60, 8);
    // The height of 120 includes the dropped-down list, which is why it exceeds the dialog's own
    // 62 units.
    add("", KYUI_IDC_PICK_VALUE, WC_COMBOBOX, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP, 70, 7, 109,
        120);
    add("OK", IDOK, WC_BUTTON, BS_DEFPUSHBUTTON | WS_TABSTOP, 75, 41, 50, 14);
    add("Cancel", IDCANCEL, WC_BUTTON, BS_PUSHBUTTON | WS_TABSTOP, 129, 41, 50, 14);
    return t;
  }
  std::string mCaption, mLabel;
  std::vector<std::string> mChoices;
  std::string mValue;
  std::function<bool(const std::string&)> mAccept;
  std::string mRefusal;
};

/// The colour a pick dialog's text names: "BYLAYER", "BYBLOCK" (when allowed),
/// an index 1..255 or, when `trueColor`, "red,green,blue".
std::optional<KyCmColor> colorOfText(const std::string& text, bool allowMetaColor, bool trueColor)
{
  // The note is cut first, so commas inside it, as in "BYLAYER (255,0,0)", are not read as parts
  // of a true colour.
  const std::string word = upper(valueWord(text));
  KyCmColor color;
  if (word == "BYLAYER" || word == "BYBLOCK") {
    if (!allowMetaColor)
      return std::nullopt;
    color.setColorMethod(word == "BYLAYER" ? KyCm::kByLayer : KyCm::kByBlock);
    return color;
  }
  // A single number is settled here and never reaches the true colour part. 0 and 256 are refused
  // even with allowMetaColor: by block and by layer have to be given as words.
  if (const auto index = wholeNumber(word)) {
    if (*index < 1 || *index > 255)
      return std::nullopt;
    color.setColorIndex(static_cast<std::uint16_t>(*index));
    return color;
  }
  if (!trueColor)
    return std::nullopt;
  std::uint8_t parts[3] = {};
  std::size_t at = 0;
  // For "10, 20,30" the parts are cut at positions 0, 3 and 7, and valueWord strips the blank
  // before 20. "10,20" fails at the second part, which finds no comma after it; "10,20," fails at
  // the third, which is empty.
  for (int i = 0; i < 3; ++i) {
    const std::size_t end = i < 2 ? word.find(',', at) : word.size();
    const auto part =
        end == std::string::npos ? std::nullopt : wholeNumber(valueWord(word.substr(at, end - at)));
    if (!part || *part < 0 || *part > 255 || (i == 2 && word.find(',', at) != std::string::npos))
      return std::nullopt;
    parts[i] = static_cast<std::uint8_t>(*part);
    // A comma was found at end, so at is at most the text's size and the next substr can't throw.
    at = end + 1;
  }
  color.setRGB(parts[0], parts[1], parts[2]);
  return color;
}

// Gives the forms colorOfText reads, such as "BYBLOCK", "51,153,255" or "7", and is also used for
// the layer's colour in the by layer note.
std::string colorText(const KyCmColor& color)
{
  if (color.isByLayer())
    return "BYLAYER";
  if (color.isByBlock())
    return "BYBLOCK";
  if (color.isByColor())
    return std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
           std::to_string(color.blue());
  return std::to_string(color.colorIndex());
}

bool pickColor(KyCmColor& color, bool allowMetaColor, const std::string& layerColor, bool trueColor)
{
  std::vector<std::string> choices;
  // With a layer colour of 7 the first item reads "BYLAYER (7)".
  if (allowMetaColor)
    choices = {"BYLAYER (" + layerColor + ")", "BYBLOCK"};
  // These seven are only shortcuts; an index up to 255 can be typed.
  for (int index = 1; index <= 7; ++index)
    choices.push_back(std::to_string(index));
  PickDialog dialog(
      "Select Color", "&Color:", choices, colorText(color),
      [&](const std::string& text) {
        const auto picked = colorOfText(text, allowMetaColor, trueColor);
        // color is written only for an accepted text, so Cancel leaves the caller's colour as it
        // was, even after refused attempts.
        if (picked)
          color = *picked;
        return picked.has_value();
      },
      std::string(allowMetaColor ? "Give BYLAYER, BYBLOCK or " : "Give ") +
          "an index from 1 to 255" + (trueColor ? " or red,green,blue from 0 to 255." : "."));
  return dialog.DoModal() == IDOK;
}

// Weights count hundredths of a millimetre, so 25 gives "0.25 mm". The same texts fill the list,
// show the present value and are compared against in lineWeightOfText, so a changed wording has to
// stay readable there.
std::string lineWeightText(int weight)
{
  switch (weight) {
  case KyDb::kLnWtByLayer:
    return "BYLAYER";
  case KyDb::kLnWtByBlock:
    return "BYBLOCK";
  case KyDb::kLnWtByLwDefault:
    return "DEFAULT";
  default: {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f mm", weight / 100.0);
    return text;
  }
  }
}

/// The lineweight a text names: a listed word or a width in millimetres.
std::optional<int> lineWeightOfText(const std::string& text, bool includeByBlockByLayer)
{
  const std::string word = upper(valueWord(text));
  // A listed word is decided here, so BYLAYER is refused outright when it is not offered instead
  // of being tried as a number.
  for (const int special : {KyDb::kLnWtByLayer, KyDb::kLnWtByBlock, KyDb::kLnWtByLwDefault})
    if (word == lineWeightText(special))
      return special == KyDb::kLnWtByLwDefault || includeByBlockByLayer ? std::optional(special)
                                                                        : std::nullopt;
  std::string number = word;
  // "0.25 MM" loses its unit and then the blank left behind, giving "0.25"; the unit may also be
  // left out.
  if (number.size() > 2 && number.ends_with("MM"))
    number = valueWord(number.substr(0, number.size() - 2));
  double millimetres = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), millimetres);
  // The negated comparison refuses NaN as well as negative widths, since from_chars reads "nan" as
  // a number.
  if (ec != std::errc() || end != number.data() + number.size() || !(millimetres >= 0))
    return std::nullopt;
  const double hundredths = millimetres * 100;
  const int weight = static_cast<int>(std::lround(hundredths));
  // The tolerance absorbs binary rounding only: 0.25 gives 25, while 0.255 gives 25.5, rounds to
  // 26 and is refused for the difference of 0.5.
  if (std::abs(hundredths - weight) > 1e-6 || weight > 211 || !KyDb::isValidLineWeight(weight))
    return std::nullopt;
  return weight;
}

/// A name picked from choices or typed; a new string for the caller on OK.
bool pickName(const char* caption, const char* label, std::vector<std::string> choices,
              const char* current, const std::function<bool(const std::string&)>& valid,
              const char* refusal, char*& picked)
{
  std::string name;
  PickDialog dialog(
      caption, label, std::move(choices), current ? current : "",
      [&](const std::string& text) {
        // Keeps the name without note and outer blanks; this, not the raw box text, is checked and
        // handed to the caller.
        name = valueWord(text);
        return valid(name);
      },
      refusal);
  if (dialog.DoModal() != IDOK)
    return false;
  // The string is made only after OK, so picked is untouched on Cancel and there is nothing to
  // free.
  kyutNewString(name.c_str(), &picked);
  return true;
}

} // namespace

bool kyedSetColorDialog(int& colorIndex, bool allowMetaColor, int currentLayerColor)
{
  KyCmColor color;
  // Clamping comes before the cast, which would otherwise wrap: 65537 would turn into 1, but is
  // clamped to 256.
  if (color.setColorIndex(static_cast<std::uint16_t>(std::clamp(colorIndex, 0, 256))) != Kymo::eOk)
    return false;
  if (!pickColor(color, allowMetaColor, std::to_string(currentLayerColor), false))
    return false;
  colorIndex = color.colorIndex();
  return true;
}

bool kyedSetColorDialogTrueColor(KyCmColor& color, bool allowMetaColor,
                                 const KyCmColor& currentLayerColor, int /*tabs*/)
{
  // Shares pickColor with the index dialog; the last argument lets the box take "red,green,blue"
  // too.
  return pickColor(color, allowMetaColor, colorText(currentLayerColor), true);
}

bool kyedLineWeightDialog(KyDb::LineWeight current, bool includeByBlockByLayer,
                          KyDb::LineWeight& result)
{
  std::vector<std::string> choices;
  if (includeByBlockByLayer)
    choices = {lineWeightText(KyDb::kLnWtByLayer), lineWeightText(KyDb::kLnWtByBlock)};
  choices.push_back(lineWeightText(KyDb::kLnWtByLwDefault));
  // Tries each hundredth up to 2.11 mm and lists those isValidLineWeight knows, so the list and
  // the check on OK follow the same rule.
  for (int weight = 0; weight <= 211; ++weight)
    if (KyDb::isValidLineWeight(weight))
      choices.push_back(lineWeightText(weight));
  // Held apart from result, which is assigned only after OK.
  int picked = current;
  PickDialog dialog(
      "Lineweight", "&Lineweight:", choices, lineWeightText(current),
      [&](const std::string& text) {
        const auto weight = lineWeightOfText(text, includeByBlockByLayer);
        if (weight)
          picked = *weight;
        return weight.has_value();
      },
      includeByBlockByLayer ? "Give BYLAYER, BYBLOCK, DEFAULT or a standard width in mm."
                            : "Give DEFAULT or a standard width in mm.");
  if (dialog.DoModal() != IDOK)
    return false;
  result = static_cast<KyDb::LineWeight>(picked);
  return true;
}

bool kyedPlotstyleDialog(const char* current, bool includeByBlockByLayer, char*& newStyle)
{
  std::vector<std::string> choices;
  if (includeByBlockByLayer)
    choices = {"ByLayer", "ByBlock"};
  choices.push_back("Normal");
  return pickName(
      "Select Plot Style", "&Plot style:", choices, current,
      [&](const std::string& name) {
        // Upper case serves the comparison only; the name returned keeps the case it was typed in.
        const std::string word = upper(name);
        return (includeByBlockByLayer || (word != "BYLAYER" && word != "BYBLOCK")) &&
               kydbSNValid(name, false) == Kymo::eOk;
      },
      "Give the name of a plot style.", newStyle);
}

bool kyedHatchPalletteDialog(const char* current, bool /*showCustom*/, char*& newPattern)
{
  // The two patterns are suggestions; another name can be typed if it passes the check.
  return pickName(
      "Hatch Pattern Palette", "&Pattern:", {"SOLID", "ANSI31"}, current,
      [](const std::string& name) {
        // Outer blanks are already gone, so this refuses inner ones: "MY HATCH" fails, " ANSI31 "
        // passes.
        return name.size() <= 31 && name.find(' ') == std::string::npos &&
               kydbSNValid(name, false) == Kymo::eOk;
      },
      "Give a pattern name of at most 31 characters without blanks.", newPattern);
}
