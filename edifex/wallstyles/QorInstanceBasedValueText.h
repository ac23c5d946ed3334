// QorInstanceBasedValueText.h - the one text form in which a wall style
// component's width or edge offset is shown and typed: a length, the base
// width term, or a length joined to the term combined with an operand.
#pragma once
#include <string>

class QorInstanceBasedValue;

/// Writes the value's text form into `text`, lengths in the drawing's
/// current units and precision.
void qorInstanceBasedValueText(const QorInstanceBasedValue& value, std::string& text);
/// Reads the text form into `value` (a newly built one); `text` is trimmed
/// and turned into capitals in place. True when every part present was
/// read; the parts read are kept even when a later one fails. A division
/// by 0 is refused.
bool qorParseInstanceBasedValue(QorInstanceBasedValue& value, std::string& text);
/// Sets the operation and the operand together, in the order the value
/// accepts them; false (nothing changed) for a division by 0 or a value
/// the setters refuse.
bool qorSetInstanceBasedTerm(QorInstanceBasedValue& value, int operation, double operand);
