/*
 * Replays a saved recipe on one file and writes the result. It reads the recipe, loads the file as
 * filecheck::load reads it, applies each step to the table with shared observations and the slip
 * found, and records one line per step. It then builds the Result and writes the table in its
 * loaded layout unless observations remain and writeAnyway is off. Each failure returns through
 * fail, naming the recipe, the file or the output.
 */
#include "cli/RecipeRun.h"

#include "checks/Observations.h"
#include "io/DeclarationWriter.h"
#include "recipe/RecipeFile.h"
#include "recipe/RecipeReplay.h"
#include "util/AppError.h"
#include "util/Regional.h"

namespace reciperun {

Outcome run(const QString &path, std::optional<linelayout::Layout> layout, const CodeTables &codes,
            const Request &request, bool withList)
{
    Outcome outcome;
    // fail returns a copy of outcome, which keeps any step lines recorded so far.
    const auto fail = [&outcome](const QString &file, const QString &why) {
        outcome.result.failure = why;
        outcome.result.failedFile = file;
        return outcome;
    };
    recipe::Recipe steps;
    try {
        steps = recipefile::read(request.recipe);
    } catch (const AppError &refused) {
        return fail(request.recipe, refused.message());
    }
    const std::unique_ptr<filecheck::Loaded> loaded = filecheck::load(path, layout, codes);
    if (!loaded->failure.isEmpty())
        return fail(path, loaded->failure);
    RecordTable &table = loaded->table;
    const Observations observations(table, codes);
    std::optional<slips::SlipFinding> slip = loaded->slip;
    for (const recipe::Step &step : steps) {
        const int changed = recipereplay::apply(step, {table, observations, slip});
        // Only a Realign step that changed something drops the slip, so later steps receive no
        // slip and the slip note disappears from the result.
        if (step.kind == recipe::StepKind::Realign && changed > 0) {
            // Realigned once, and no longer a note of the file.
            slip.reset();
            loaded->notes.removeIf(
                [](const FileNote &note) { return note.kind == FileNote::Kind::ColumnSlip; });
        }
        outcome.steps.append(QStringLiteral("%1: %2").arg(recipe::describe(step),
                                                          regional::counted(changed, u"cambio", u"cambios")));
    }
    outcome.result = filecheck::resultOf(path, *loaded, observations, withList);
    // Nothing is written while observations remain, but the result and the step lines are still
    // returned.
    if (observations.count() > 0 && !request.writeAnyway) {
        outcome.notWritten =
            QStringLiteral("no se escribió %1: quedan observaciones (--write-anyway lo escribe igual)")
                .arg(request.output);
        return outcome;
    }
    try {
        declaration::write(table, loaded->layout, request.output);
    } catch (const AppError &refused) {
        return fail(request.output, QStringLiteral("no se pudo escribir: ") + refused.message());
    }
    return outcome;
}

} // namespace reciperun
