/*
 * Builds the example that goes with a slip finding. Common is fed one kept line at a time through
 * add(). It gathers the narrowest reach, the marks on the fields outside the stretch, and which
 * stretch fields held one text on every line. describeExample runs after all the add() calls. It
 * shows one line's stretch before and after realignment, picks as evidence the field whose
 * moved-in text fits best, and copies the reach and fillers from Common.
 */
#include "checks/SlipExample.h"

#include "checks/FitScore.h"

#include <algorithm>

namespace slips::detail {

namespace {

// The realigned text at p comes from slip.source(p); it is empty where the source is 0. FieldViews
// is 0-based, hence the - 1.
std::vector<QByteArray> stretchTexts(const linelayout::FieldViews &texts, const Slip &slip, bool realigned)
{
    std::vector<QByteArray> out;
    for (int p = slip.from; p <= slip.to; ++p) {
        const int source = realigned ? slip.source(p) : p;
        out.push_back(source != 0 ? texts[std::size_t(source - 1)].toByteArray() : QByteArray());
    }
    return out;
}

} // namespace

void Common::add(const linelayout::FieldViews &texts, Reach reach)
{
    // The reach narrows to the intersection of all lines: reaches 3..90 and 5..100 leave 5..90.
    m_reach.fromLow = std::max(m_reach.fromLow, reach.fromLow);
    m_reach.toHigh = std::min(m_reach.toHigh, reach.toHigh);
    // Each field between this line's reach and the stretch is marked as blank, or as zero when not
    // blank; the marks add up across lines.
    const auto note = [&](int first, int last) {
        for (int p = first; p <= last; ++p)
            (fitscore::isBlank(texts[std::size_t(p - 1)]) ? m_blank : m_zero)[std::size_t(p)] = true;
    };
    note(reach.fromLow, m_slip.from - 1);
    note(m_slip.to + 1, reach.toHigh);
    for (int p = m_slip.from; p <= m_slip.to; ++p) {
        const auto i = std::size_t(p - m_slip.from);
        const QByteArrayView text = texts[std::size_t(p - 1)];
        // The first line fills m_first; later lines only clear m_same where they differ, and a
        // cleared flag never comes back.
        if (m_first.size() < m_same.size())
            m_first.push_back(text.toByteArray());
        else if (m_same[i] && m_first[i] != text)
            m_same[i] = false;
    }
}

Filler Common::filler(int first, int last) const
{
    bool blanks = false;
    bool zeros = false;
    for (int p = first; p <= last; ++p) {
        blanks = blanks || m_blank[std::size_t(p)];
        zeros = zeros || m_zero[std::size_t(p)];
    }
    // A blank at one field and a zero at another give ZerosAndBlanks; an empty range (first >
    // last) or one with no marks gives Zeros.
    return blanks && zeros ? Filler::ZerosAndBlanks : blanks ? Filler::Blanks : Filler::Zeros;
}

void describeExample(SlipFinding &finding, const QByteArray &line, const Common &common, CostCache &cache)
{
    const Slip &slip = finding.slip;
    const linelayout::FieldViews texts = linelayout::cut(line, linelayout::Layout::Separated);
    finding.exampleBefore = stretchTexts(texts, slip, false);
    finding.exampleAfter = stretchTexts(texts, slip, true);
    LineCosts costs;
    costs.fill(texts, cache);
    Cents bestImprovement = 0;
    for (int p = slip.from; p <= slip.to; ++p) {
        const int source = slip.source(p);
        if (slip.isDropped(p)) {
            finding.exampleDropped.push_back(texts[std::size_t(p - 1)].toByteArray());
            finding.shownOnEveryLine = finding.shownOnEveryLine && common.sameEverywhere(p);
        }
        if (source == 0 || slip.isDropped(p))
            continue;
        // The text as read at p costs 150 and the text moved in costs 50, so the improvement is
        // 100. Only a strictly larger improvement replaces the evidence, so ties keep the lower
        // field.
        const Cents improvement = costs.cost(p) - costs.cost(p, source);
        if (improvement > bestImprovement) {
            bestImprovement = improvement;
            finding.evidence = p;
            finding.evidenceText = texts[std::size_t(p - 1)].toByteArray();
        }
    }
    if (finding.evidence != 0)
        finding.shownOnEveryLine = finding.shownOnEveryLine && common.sameEverywhere(finding.evidence);
    const Reach reach = common.reach();
    finding.fromLow = reach.fromLow;
    finding.toHigh = reach.toHigh;
    finding.fromFiller = common.filler(reach.fromLow, slip.from - 1);
    finding.toFiller = common.filler(slip.to + 1, reach.toHigh);
}

} // namespace slips::detail
