#include "checks/SlipFinder.h"

#include "checks/SlipCosts.h"
#include "checks/SlipExample.h"
#include "checks/SlipHypotheses.h"
#include "checks/SlipLineSource.h"
#include "checks/SlipProfiles.h"
#include "checks/SlipVerification.h"
#include "checks/SlipVote.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <optional>

namespace slips {

namespace detail {
namespace {

constexpr double kLeastSupporting = 0.25;

class Finder {
public:
    Finder(QIODevice &device, const CodeTables &codes, QDate today)
        : m_codes(codes), m_today(today), m_cache(codes), m_insertCharge(insertCharges(codes)),
          m_lines(device)
    {}

    std::optional<SlipFinding> run()
    {
        const std::vector<Slip> candidates = vote();
        if (candidates.empty())
            return std::nullopt;
        std::optional<Tally> best = rescore(candidates);
        if (!best)
            return std::nullopt;
        return confirm(*best);
    }

private:
    // Every line votes with its best stretch for every start; the hypotheses that can still reach
    // the least sum are the candidates, the best voted first. The votes only choose what to rescore.
    std::vector<Slip> vote()
    {
        Votes votes;
        m_lines.rewind();
        while (m_lines.next()) {
            ++m_lineCount;
            m_line.fillCells(m_lines.texts(), m_cache);
            const int id = m_profiles.add(m_line);
            m_profileOf.resize(std::size_t(m_lines.row() + 1), kNoLine);
            m_profileOf.back() = id == Profiles::kNone ? kAlone : id;
            if (id == Profiles::kNone) {
                ++m_alone;
                m_line.sum();
                votes.add(m_line, 1, m_insertCharge);
            }
        }
        for (int id = 0; id < m_profiles.size(); ++id)
            votes.add(m_profiles.line(id), m_profiles.count(id), m_insertCharge);
        return votes.candidates();
    }

    // The candidates' exact sums; the best, when it passes the vote's tests on the numbers.
    std::optional<Tally> rescore(const std::vector<Slip> &candidates)
    {
        std::vector<Tally> tallies;
        for (const Slip &slip : candidates)
            tallies.push_back({slip, 0, 0, 0, {}, {}, {}});
        // The gain and cost left of each kind of line under each candidate, kind by kind.
        std::vector<std::pair<Cents, Cents>> outcomes(tallies.size() * std::size_t(m_profiles.size()));
        for (int id = 0; id < m_profiles.size(); ++id)
            score(m_profiles.line(id), tallies, &outcomes[std::size_t(id) * tallies.size()]);
        std::vector<std::pair<Cents, Cents>> alone(tallies.size());
        const auto count = [&](int row, const std::pair<Cents, Cents> *outcome) {
            for (std::size_t t = 0; t < tallies.size(); ++t)
                tallies[t].count(row, outcome[t].first, outcome[t].second);
        };
        if (m_alone == 0) {
            for (int row = 0; row < int(m_profileOf.size()); ++row) {
                if (const int id = m_profileOf[std::size_t(row)]; id >= 0)
                    count(row, &outcomes[std::size_t(id) * tallies.size()]);
            }
        } else {
            m_lines.rewind();
            while (m_lines.next()) {
                const int row = m_lines.row();
                const int id = m_profileOf[std::size_t(row)];
                if (id >= 0) {
                    count(row, &outcomes[std::size_t(id) * tallies.size()]);
                    continue;
                }
                m_line.fill(m_lines.texts(), m_cache);
                score(m_line, tallies, alone.data());
                count(row, alone.data());
            }
        }
        const auto best =
            std::max_element(tallies.begin(), tallies.end(), [](const Tally &a, const Tally &b) {
                if (a.sum != b.sum)
                    return a.sum < b.sum;
                return a.slip.to - a.slip.from > b.slip.to - b.slip.from;
            });
        if (best->sum < kLeastSum || best->improved < kLeastImproved || best->worse > kMostWorse * m_lineCount
            || median(best->costLeft) > kMostCostLeft)
            return std::nullopt;
        return std::move(*best);
    }

    // The line's gain and cost left under each tally's hypothesis.
    void score(const LineCosts &line, const std::vector<Tally> &tallies,
               std::pair<Cents, Cents> *outcome) const
    {
        std::array<std::optional<Gains>, kKinds.size()> gains;
        for (std::size_t t = 0; t < tallies.size(); ++t) {
            const Slip &slip = tallies[t].slip;
            const auto kind = std::size_t(kindIndex(slip));
            if (!gains[kind])
                gains[kind].emplace(line, kKinds[kind], m_insertCharge);
            outcome[t] = {gains[kind]->gain(slip.from, slip.to), costLeft(line, slip)};
        }
    }

    // What the confirmation gathers of the lines the hypothesis fits, batch by batch.
    struct Confirmation {
        explicit Confirmation(const Tally &tally) : tally(tally), common(tally.slip)
        {
            finding.slip = tally.slip;
        }

        const Tally &tally;
        SlipFinding finding;
        Verdict verdict;
        int supporting = 0; // improved lines that lose nothing or whose moved values pay for it
        Cents exampleGain = -1;
        QByteArray example;
        Common common;
        Batch batch;
        // Of each line of the batch, as read: whether its moved values pay, and the values it
        // drops that are neither blank nor 0.
        std::vector<bool> pays;
        std::vector<std::vector<DroppedValue>> dropped;
        std::vector<Reach> reaches;
    };

    // Reads the lines the hypothesis fits as they are and realigned, keeps those whose values all
    // survive, and accepts it when the observations only go.
    std::optional<SlipFinding> confirm(const Tally &tally)
    {
        Confirmation c(tally);
        std::vector<qint8> profilePays(std::size_t(m_profiles.size()), -1);
        std::vector<Reach> profileReach(std::size_t(m_profiles.size()));
        auto next = tally.rows.begin();
        m_lines.rewind();
        while (next != tally.rows.end() && m_lines.next()) {
            if (m_lines.row() != *next)
                continue;
            ++next;
            const int row = m_lines.row();
            const linelayout::FieldViews &texts = m_lines.texts();
            c.batch.rows.push_back(row);
            c.batch.lines.push_back(m_lines.line());
            c.batch.realigned.push_back(realignedLine(texts, tally.slip));
            // Lines that cost alike pay and reach alike.
            if (const int id = m_profileOf[std::size_t(row)]; id >= 0) {
                qint8 &known = profilePays[std::size_t(id)];
                Reach &reach = profileReach[std::size_t(id)];
                if (known < 0) {
                    known = movedValuesPay(m_profiles.line(id), tally.slip, m_insertCharge);
                    reach = reachOf(m_profiles.line(id), tally.slip, m_insertCharge);
                }
                c.pays.push_back(known != 0);
                c.reaches.push_back(reach);
            } else {
                m_line.fill(texts, m_cache);
                c.pays.push_back(movedValuesPay(m_line, tally.slip, m_insertCharge));
                c.reaches.push_back(reachOf(m_line, tally.slip, m_insertCharge));
            }
            c.dropped.push_back(droppedValues(row, texts, tally.slip));
            if (c.batch.rows.size() == kBatch)
                flush(c);
        }
        flush(c);
        if (c.supporting < std::max(double(kLeastImproved), kLeastSupporting * m_lineCount) || c.verdict.adds
            || c.verdict.after >= c.verdict.before)
            return std::nullopt;
        describeExample(c.finding, c.example, c.common, m_cache);
        return std::move(c.finding);
    }

    // Verifies the batch and takes its lines that are kept into the finding.
    void flush(Confirmation &c) const
    {
        verify(c.batch, c.tally.slip, m_codes, m_today, c.verdict);
        for (std::size_t i = 0; i < c.batch.rows.size(); ++i) {
            if (!c.batch.kept[i])
                continue;
            const int row = c.batch.rows[i];
            c.finding.rows.push_back(row);
            c.finding.held.insert(c.finding.held.end(), c.batch.held[i].begin(), c.batch.held[i].end());
            const Cents gain = gainOf(c.tally, row);
            // Dropping a value the file holds loses what the line says; only values that fit
            // so much better where they move make up for that.
            c.supporting += gain >= kImproved && (c.dropped[i].empty() || c.pays[i]);
            for (DroppedValue &value : c.dropped[i]) {
                if (++c.finding.droppedCount <= SlipFinding::kKeptDropped)
                    c.finding.kept.push_back(std::move(value));
            }
            if (gain > c.exampleGain) {
                c.exampleGain = gain;
                c.finding.exampleRow = row;
                c.example = c.batch.lines[i];
            }
            c.common.add(linelayout::cut(c.batch.lines[i], linelayout::Layout::Separated), c.reaches[i]);
        }
        c.batch = {};
        c.pays.clear();
        c.dropped.clear();
        c.reaches.clear();
    }

    static constexpr std::size_t kBatch = 2048;

    const CodeTables &m_codes;
    QDate m_today;
    CostCache m_cache;
    std::array<Cents, kFields + 1> m_insertCharge;
    LineSource m_lines;
    LineCosts m_line;
    int m_lineCount = 0;
    Profiles m_profiles;
    // By row, the kind of line of each line of 105 fields: kNoLine for the others, kAlone for one
    // scored on its own.
    static constexpr int kNoLine = -1;
    static constexpr int kAlone = -2;
    std::vector<int> m_profileOf;
    int m_alone = 0;
};

} // namespace
} // namespace detail

std::optional<SlipFinding> find(QIODevice &device, const CodeTables &codes, QDate today)
{
    return detail::Finder(device, codes, today).run();
}

std::optional<SlipFinding> find(const QString &path, const CodeTables &codes, QDate today)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return find(file, codes, today);
}

} // namespace slips
