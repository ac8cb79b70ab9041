#pragma once

#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QString>
#include <memory>

namespace kelvara::test {

// A CUPS print queue that writes PDF files (Debian's cups-pdf), for printing as a user does. It
// starts the CUPS scheduler when none runs (as root; it stops it again at the end) and adds the
// queue when it is missing (removing it at the end). One test process at a time uses it: a lock
// in the temporary folder keeps others waiting. Where the machine cannot give such a queue (CUPS
// missing, or a user who may not start it or add queues), skipReason() says why in words a
// developer can act on; where setting it up went wrong all the same, fault() does.
class CupsPdfQueue {
public:
    static constexpr const char* name = "kelvara-test-pdf";

    CupsPdfQueue();
    ~CupsPdfQueue();
    CupsPdfQueue(const CupsPdfQueue&) = delete;
    CupsPdfQueue& operator=(const CupsPdfQueue&) = delete;

    QString skipReason() const { return skipReason_; }
    QString fault() const { return fault_; }

    // Waits until the queue has no job left; false when one is still there after the time.
    bool waitUntilIdle(int seconds) const;
    // The PDF file cups-pdf wrote for a job whose title holds the token; empty when none is there.
    QString printedFile(const QString& token) const;

private:
    bool schedulerRuns() const;
    bool startScheduler();
    bool addQueue();
    QDir outputFolder() const;

    QString skipReason_;
    QString fault_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QProcess> scheduler_;
    bool addedQueue_ = false;
};

} // namespace kelvara::test
