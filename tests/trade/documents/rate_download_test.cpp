#include "trade/documents/rate_download.h"

#include "platform/error.h"
#include "util/dates/date_time.h"

#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <vector>

namespace orv::trade {
namespace {

// Publishes 4.3000 for every currency of the day; a day marked failing
// raises.  Each fetch waits until the test lets its day go, so that a
// second start meets the first one running.
class FakeFetcher : public RateFetcher {
public:
    void Fetch(model::TWalutyLista& currencies, DateTime day) override
    {
        calls++;
        fetchThreads.push_back(QThread::currentThread());
        {
            std::unique_lock lock(mutex);
            released.wait(lock, [this, day] { return all || day == openDay; });
        }
        ended++;
        if (day == failingDay)
            throw Error("brak tabeli");
        for (int i = 0; i < currencies.Count(); ++i) {
            model::TKursWaluty* record = currencies.GetItem(i)->Rates.RateForDate(day);
            record->SellRate = Currency::FromRaw(43000);
            record->Derived = false;
        }
    }
    // Every fetch, or the fetch of one day, goes on.
    void Release(std::optional<DateTime> day = std::nullopt)
    {
        const std::lock_guard lock(mutex);
        if (day)
            openDay = *day;
        else
            all = true;
        released.notify_all();
    }
    std::atomic<int> calls = 0;
    std::atomic<int> ended = 0;
    std::vector<QThread*> fetchThreads;
    DateTime failingDay = -1;
    std::mutex mutex;
    std::condition_variable released;
    bool all = false;
    DateTime openDay = -1;
};

class RateDownloadTest : public testing::Test {
protected:
    RateDownloadTest()
    {
        (void)currencies_.FindOrAdd("EUR", true);
        QObject::connect(&download_, &RateDownload::finished, &download_, [this](const RateDownloadResult& result) {
            results_.push_back(result);
            endThreads_.push_back(QThread::currentThread());
        });
    }
    const DateTime may10_ = util::EncodeDate(2024, 5, 10);
    const DateTime may13_ = util::EncodeDate(2024, 5, 13);
    model::TWalutyLista currencies_;
    FakeFetcher fetcher_;
    RateDownload download_{fetcher_};
    std::vector<RateDownloadResult> results_;
    std::vector<QThread*> endThreads_;
};

TEST_F(RateDownloadTest, FetchesOnAWorkerAndReportsOnTheMainThread)
{
    download_.Start(currencies_, may10_);
    EXPECT_TRUE(download_.Running());
    fetcher_.Release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results_.empty(); }));
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].Day, may10_);
    ASSERT_TRUE(results_[0].Currencies);
    EXPECT_EQ(results_[0].Currencies->FindOrAdd("EUR", false)->Rates.RateForDate(may10_)->SellRate,
              Currency::FromRaw(43000));
    // The program's list is not touched by the worker.
    EXPECT_EQ(currencies_.FindOrAdd("EUR", false)->Rates.Count(), 0);
    EXPECT_NE(fetcher_.fetchThreads.at(0), QThread::currentThread());
    EXPECT_EQ(endThreads_.at(0), QThread::currentThread());
    EXPECT_FALSE(download_.Running());
}

TEST_F(RateDownloadTest, OneDownloadRunsAtATime)
{
    download_.Start(currencies_, may10_);
    // The same day again: the running download is left alone.
    download_.Start(currencies_, may10_);
    // Another day: the first is dropped, its end not reported.
    download_.Start(currencies_, may13_);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fetcher_.calls == 2; }));
    // The dropped download ends first, then the one of the 13th: only the
    // latter is reported.
    fetcher_.Release(may10_);
    ASSERT_TRUE(QTest::qWaitFor([this] { return fetcher_.ended == 1; }));
    fetcher_.Release(may13_);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results_.empty(); }));
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].Day, may13_);
}

TEST_F(RateDownloadTest, DroppedOrFailedDownloadsBringNoRates)
{
    download_.Start(currencies_, may10_);
    download_.Drop();
    EXPECT_FALSE(download_.Running());
    fetcher_.failingDay = may13_;
    download_.Start(currencies_, may13_);
    fetcher_.Release();
    ASSERT_TRUE(QTest::qWaitFor([this] { return !results_.empty(); }));
    ASSERT_EQ(results_.size(), 1u);
    EXPECT_EQ(results_[0].Day, may13_);
    EXPECT_FALSE(results_[0].Currencies);
    EXPECT_EQ(results_[0].Error, "brak tabeli");
}

}  // namespace
}  // namespace orv::trade
