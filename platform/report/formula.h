#pragma once
// The formula language of the report templates and of the record selection.
//
// Selection:  expr    := and { OR and }
//             and     := not { AND not }
//             not     := NOT not | '(' expr ')' | operand cmp operand
//             operand := {TABLE.COLUMN} | 'text' | "text" | number | TRUE | FALSE
//             cmp     := = | <> | < | > | <= | >=
// Keywords match without regard to case; a quote inside a text is written twice.
// The selection compiles to an SQL condition in which every literal is a bound parameter,
// so no text of the formula reaches the SQL but names that passed the identifier check.
//
// A formula handed to a slot is "NAME=value", the value a quoted text or a bare number.

#include <string>
#include <string_view>

#include "platform/ado/value.h"

namespace ke::report {

struct CompiledSelection {
  std::string sql;  // "" for an empty formula
  ke::ado::Params params;
};

// Throws ReportError{code::kFormula} naming the position of the first fault.
CompiledSelection compileSelection(std::string_view formula);

struct FormulaValue {
  std::string name;  // upper case
  std::string text;  // the value as it prints: a quoted text unquoted, a number as written
};

// Throws ReportError{code::kFormula} for a text that is not "NAME=value".
FormulaValue parseFormula(std::string_view text);

// 'text' with every quote doubled: the literal that stands for text in a formula.
std::string quoteFormulaText(std::string_view text);

}  // namespace ke::report
