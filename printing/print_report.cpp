/*
 * Builds the Polish texts that a print run shows. Each page kind maps to the name of its document,
 * and a job's title joins the job's distinct document names after the print name. A queue state
 * becomes the reason given when a job is refused or is waiting. DocumentOf feeds JobDocuments, and
 * JobTitle uses JobDocuments.
 */
#include "printing/print_report.h"

namespace printing {
namespace {

QString DocumentOf(PageKind kind) {
    switch (kind) {
    case PageKind::ChangeAnnex:
        return "załącznik zmiany układu taryf";
    case PageKind::AnnexBFirstTivar:
    case PageKind::AnnexBFirstNovitius:
    case PageKind::AnnexBResults:
        return "załącznik B (błędy wskazań)";
    case PageKind::ChangeProtocol:
        return "protokół zmiany układu taryf";
    case PageKind::CheckProtocol:
        return "protokół sprawdzenia";
    case PageKind::CourseAnnex:
        return "załącznik C (dane z kursów)";
    case PageKind::InspectionAnnex:
        return "załącznik A (oględziny zewnętrzne)";
    case PageKind::Certificate:
        return "świadectwo legalizacji";
    case PageKind::TariffAnnex:
    case PageKind::TariffAnnexMid:
        return "załącznik do świadectwa";
    }
    // This is reached only for a value outside the enum, and the empty name then enters the list
    // once like any other name.
    return {};
}

}  // namespace

QStringList JobDocuments(const PlannedJob &job) {
    QStringList documents;
    for (const PlannedPage &page : job.pages) {
        const QString document = DocumentOf(page.kind);
        // Several kinds share one document, such as the three annex B kinds. A name is kept only
        // at its first page, so print order is preserved.
        if (!documents.contains(document)) documents.append(document);
    }
    return documents;
}

QString JobTitle(const QString &printName, const PlannedJob &job) {
    return printName + " - " + JobDocuments(job).join(", ");
}

QString QueueFailure(const QString &printer, const TPrintQueueState &state) {
    QString reason;
    switch (state.status) {
    case TPrintQueueState::Ready:
    case TPrintQueueState::Stopped:
        // A ready or stopped queue took the job, so no reason is built. The result is then empty,
        // or only the spooler's detail in parentheses.
        break;
    case TPrintQueueState::NotAccepting:
        reason = QString("drukarka „%1” nie przyjmuje zadań").arg(printer);
        break;
    case TPrintQueueState::Missing:
        reason = QString("nie ma drukarki „%1”").arg(printer);
        break;
    case TPrintQueueState::Unreachable:
        reason = "serwer wydruku nie odpowiada";
        break;
    case TPrintQueueState::Refused:
        reason = QString("serwer wydruku nie przyjął zadania dla drukarki „%1”").arg(printer);
        break;
    }
    if (!state.detail.isEmpty()) reason += " (" + state.detail + ")";
    return reason;
}

QString UnprintedQuestion(const QStringList &documents, const QString &reason) {
    return QString("Nie wydrukowano: %1.\nPrzyczyna: %2.\n\nZapisać te dokumenty do pliku PDF?")
        .arg(documents.join(", "), reason);
}

QString StoppedPrinterNotice(const QString &printer, const TPrintQueueState &state) {
    const QString reason = state.detail.isEmpty() ? QString() : " (" + state.detail + ")";
    return QString("Drukarka „%1” jest zatrzymana%2: wydruk czeka w jej kolejce, aż zostanie wznowiona.")
        .arg(printer, reason);
}

}  // namespace printing
