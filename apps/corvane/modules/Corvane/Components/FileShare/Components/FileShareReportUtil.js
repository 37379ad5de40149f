// Builds the abuse report of a shared file: the record the report dialog
// shows and the mailto address that opens it in the desktop's mail client.
// Only the reason and the file's id enter the report.
.pragma library
.import "qrc:/qt/qml/Corvane/Util/Deployment.js" as Deployment

// {recipient, subject, body, mailtoUrl} for |entry|, in German when |language|
// is "de" and in English otherwise; null without entry. The room, company and
// sub-room ids are taken for the callers' sake and left out of the report.
function buildReportData(entry, roomId, companyId, subroomId, language, categoryEN, categoryDE) {
    if (!entry)
        return null;
    const german = language === "de";
    const category = String(german ? categoryDE : categoryEN);
    const fileId = String(entry.id);
    const recipient = Deployment.abuseReportAddress;
    const subject = (german ? "Meldung einer Datei - " : "File Abuse Report - ") + category;
    const body = german ? "Grund: " + category + "\nDatei-ID: " + fileId
                        : "Reason: " + category + "\nFile ID: " + fileId;
    return {
        "recipient": recipient,
        "subject": subject,
        "body": body,
        "mailtoUrl": "mailto:" + recipient + "?subject=" + encodeURIComponent(subject) + "&body="
                     + encodeURIComponent(body)
    };
}

// The mailto address of the report alone; undefined without entry.
function openAbuseEmail(entry, roomId, companyId, subroomId, language, categoryEN, categoryDE) {
    const record = buildReportData(entry, roomId, companyId, subroomId, language, categoryEN, categoryDE);
    return record ? record.mailtoUrl : undefined;
}
