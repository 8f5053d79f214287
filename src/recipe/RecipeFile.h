#pragma once

#include "recipe/RecipeStep.h"

#include <QByteArray>
#include <QString>

// A recipe as a file a person can read and edit: UTF-8 JSON with its version and one object per
// step, its words in Spanish. A field is named as the catalogue names it ("nom_AFP"); a text field's
// value is a string, a number field's a number (null when it is unset), so that a recipe made under
// one regional setting reads the same under another.
//
//   {"versión": 1, "pasos": [{"paso": "Masiva", "campo": "tipo_pago", "valor": "01"}, ...]}
//
// A recipe that cannot be used is refused whole with AppError saying what is wrong and where: no
// JSON, a newer version, a step of an unknown kind, a member a step does not take (a misspelt name
// is not skipped), a field that is none of the 105, a value of the wrong kind.
namespace recipefile {

constexpr int kVersion = 1;

QByteArray toJson(const recipe::Recipe &recipe);
recipe::Recipe fromJson(const QByteArray &json);

// The file at `path`; its name leads the message of a refusal.
recipe::Recipe read(const QString &path);
// Written beside `path` and renamed into place; AppError when it cannot be.
void write(const QString &path, const recipe::Recipe &recipe);

} // namespace recipefile
