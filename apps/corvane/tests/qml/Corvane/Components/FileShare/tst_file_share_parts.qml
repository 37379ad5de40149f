import QtQuick
import QtTest
import Zentra
import Corvane
import Corvane.Components.FileShare.Components
import Corvane.Style
import Corvane.Style.Tokens
import Corvane.UIKit as UIKit
import CorvaneTest
import ruzazu
import "qrc:/qt/qml/Corvane/Components/FileShare/Components/FileShareReportUtil.js" as FileShareReportUtil

// The parts of the file-sharing panel: its settings file, the file-type table,
// the abuse report and its dialog, the delete question, the transfer rows and
// header, the sort menu and the tab header.
TestCase {
    id: testCase

    height: 700
    name: "FileShareParts"
    visible: true
    when: windowShown
    width: 600

    function cleanup() {
        App.fileShareManager.clearCalls();
        App.fileShareManager.fileShareTransferModel.removeAll();
        OpenedUrls.clear();
    }
    function init() {
        SettingsFiles.clear();
        OpenedUrls.install(["mailto", "https"]);
    }

    InRoomAppStub {
        id: app
    }

    // A fresh file gives the defaults; written values come back in a new object.
    function test_settings_defaults_and_persistence() {
        const settings = createTemporaryObject(settingsComponent, testCase);
        compare(settings.moderatorSortKey.value, FileShareProxyModel.ByDate);
        compare(settings.moderatorGroupKey.value, FileShareProxyModel.GroupByUploader);
        compare(settings.participantSortKey.value, FileShareProxyModel.ByDate);
        compare(settings.participantGroupKey.value, FileShareProxyModel.GroupByUploader);
        compare(settings.participantFilterByCurrentSubroom.value, true);
        compare(settings.uploadSpeedLimit.value, 3145728);
        settings.participantGroupKey.value = FileShareProxyModel.GroupByFileType;
        settings.participantFilterByCurrentSubroom.value = false;
        settings.uploadSpeedLimit.value = 0;
        tryVerify(() => String(SettingsFiles.value("feature_settings_fileshare.ini", "UploadSpeedLimit")) === "0", 5000);
        tryVerify(() => String(SettingsFiles.value("feature_settings_fileshare.ini", "ParticipantFilterByCurrentSubroom"))
                  === "false", 5000);
        settings.destroy();
        const again = createTemporaryObject(settingsComponent, testCase);
        tryCompare(again.participantGroupKey, "value", FileShareProxyModel.GroupByFileType);
        compare(again.participantFilterByCurrentSubroom.value, false);
        compare(again.uploadSpeedLimit.value, 0);
        compare(again.moderatorGroupKey.value, FileShareProxyModel.GroupByUploader);
    }

    // A file that cannot be read gives the defaults.
    function test_settings_unreadable_file() {
        verify(SettingsFiles.writeGarbage("feature_settings_fileshare.ini", 512));
        const settings = createTemporaryObject(settingsComponent, testCase);
        compare(settings.participantSortKey.value, FileShareProxyModel.ByDate);
        compare(settings.participantFilterByCurrentSubroom.value, true);
        compare(settings.uploadSpeedLimit.value, 3145728);
    }

    function test_file_type_info_data() {
        return [
            { tag: "document", type: FileShareFileType.Document, key: "tr_file_type_document" },
            { tag: "pdf", type: FileShareFileType.Pdf, key: "tr_file_type_pdf" },
            { tag: "executable", type: FileShareFileType.Executable, key: "tr_file_type_executable" },
            { tag: "unknown", type: FileShareFileType.Unknown, key: "tr_file_type_unknown" },
            { tag: "outside", type: 99, key: "tr_file_type_unknown" },
            { tag: "negative", type: -1, key: "tr_file_type_unknown" }
        ];
    }
    function test_file_type_info(data) {
        const info = FileShareInfoFileType.getInfo(data.type);
        compare(info.translationKey, data.key);
        verify(info.icon !== "");
        if (data.key === "tr_file_type_unknown")
            compare(info.icon, FileShareInfoFileType.getInfo(FileShareFileType.Unknown).icon);
        verify(UIKit.I18n.dTr("file_share", info.translationKey) !== info.translationKey, "catalogue entry");
    }

    function test_report_data_data() {
        return [
            { tag: "german", language: "de", subject: "Meldung einer Datei - Sonstiges",
              body: "Grund: Sonstiges\nDatei-ID: f-1" },
            { tag: "english", language: "en", subject: "File Abuse Report - Other", body: "Reason: Other\nFile ID: f-1" },
            { tag: "other language", language: "fr", subject: "File Abuse Report - Other",
              body: "Reason: Other\nFile ID: f-1" }
        ];
    }
    function test_report_data(data) {
        const record = FileShareReportUtil.buildReportData({ "id": "f-1" }, "room", "company", "sub", data.language, "Other",
                                                          "Sonstiges");
        compare(record.subject, data.subject);
        compare(record.body, data.body);
        verify(/^[^@\s]+@[^@\s]+$/.test(record.recipient), record.recipient);
        compare(record.mailtoUrl, "mailto:" + record.recipient + "?subject=" + encodeURIComponent(data.subject) + "&body="
                + encodeURIComponent(data.body));
        verify(record.mailtoUrl.indexOf("room") < 0 && record.mailtoUrl.indexOf("company") < 0);
        compare(FileShareReportUtil.openAbuseEmail({ "id": "f-1" }, "", "", "", data.language, "Other", "Sonstiges"),
                record.mailtoUrl);
    }

    // Spaces, line feeds and non-ASCII letters are percent-encoded; no entry, no record.
    function test_report_encoding_and_no_entry() {
        const record = FileShareReportUtil.buildReportData({ "id": "a b" }, "", "", "", "de", "", "Schädliche Datei");
        verify(record.mailtoUrl.indexOf("Sch%C3%A4dliche%20Datei") > 0, record.mailtoUrl);
        verify(record.mailtoUrl.indexOf("%0A") > 0, "line feed encoded");
        verify(record.mailtoUrl.indexOf(" ") < 0 && record.mailtoUrl.indexOf("\n") < 0 && record.mailtoUrl.indexOf("ä") < 0);
        compare(FileShareReportUtil.buildReportData(null, "", "", "", "de", "Other", "Sonstiges"), null);
        compare(FileShareReportUtil.openAbuseEmail(undefined, "", "", "", "de", "Other", "Sonstiges"), undefined);
    }

    // The report view without entry opens nothing and is still done.
    function test_menu_report_without_entry() {
        const stack = createTemporaryObject(reportStackComponent, testCase);
        const view = stack.view;
        const requested = signalSpy(view, "reportDialogRequested");
        const sent = signalSpy(view, "reportSent");
        const item = findChild(stack, "FileShareMenuReport tr_file_share_report_other");
        verify(item, "the report entry");
        // (The rows are laid out at the first polish, as a user first sees them.)
        waitForRendering(stack);
        mouseClick(item);
        compare(sent.count, 1);
        compare(requested.count, 0);
    }

    // Copy puts the report on the clipboard; e-mail opens the mailto address.
    function test_report_dialog() {
        const dialog = createTemporaryObject(reportDialogComponent, testCase);
        const record = FileShareReportUtil.buildReportData({ "id": "f <b>1</b>" }, "", "", "", "en", "Other", "Sonstiges");
        dialog.openWithData(record.recipient, record.subject, record.body, record.mailtoUrl);
        tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
        const text = findChild(dialog.dialog, "FileShareDialogReport text");
        compare(text.text, record.recipient + "\n" + record.subject + "\n\n" + record.body);
        const copy = findChild(dialog.dialog, "FileShareDialogReport copy");
        compare(copy.Accessible.name, "Copy report");
        mouseClick(copy);
        compare(TestHelper.clipboardText(), text.text);
        const email = findChild(dialog.dialog, "FileShareDialogReport email");
        compare(email.Accessible.name, "Open email client");
        compare(findChild(dialog.dialog, "FileShareDialogReport contact form").Accessible.name, "Contact form");
        mouseClick(email);
        compare(OpenedUrls.urls(), [record.mailtoUrl]);
        mouseClick(findChild(dialog.dialog, "FileShareDialogReport close"));
        tryCompare(dialog, "isOpen", false);
    }

    function test_delete_dialog_data() {
        return [
            { tag: "5 selected, 3 deletable", fileCount: 3, selectedCount: 5, title: "Delete 3 files?",
              description: "Not all selected files can be deleted. Only 3 of 5 files will be deleted." },
            { tag: "2 selected, 1 deletable", fileCount: 1, selectedCount: 2, title: "Delete file?",
              description: "Not all selected files can be deleted. Only 1 of 2 files will be deleted." },
            { tag: "one file", fileCount: 1, selectedCount: 1, title: "Delete file?",
              description: "Are you sure you want to delete this file?" },
            { tag: "four files", fileCount: 4, selectedCount: 4, title: "Delete 4 files?",
              description: "Are you sure you want to delete these files?" }
        ];
    }
    function test_delete_dialog(data) {
        const loader = createTemporaryObject(deleteComponent, testCase, { "fileCount": data.fileCount,
                                                 "selectedCount": data.selectedCount });
        const confirmed = signalSpy(loader, "confirmed");
        loader.open();
        tryVerify(() => loader.dialog && loader.dialog.isOpen);
        compare(loader.dialog.title.text, data.title);
        compare(loader.dialog.description.text, data.description);
        mouseClick(findChild(loader.dialog, "FileShareDialogDelete delete"));
        compare(confirmed.count, 1);
        // Frozen until unloaded, whatever the owner's counts do meanwhile.
        const dialog = loader.dialog;
        loader.fileCount = 7;
        loader.selectedCount = 9;
        if (loader.dialog) {
            compare(dialog.title.text, data.title);
            compare(dialog.description.text, data.description);
        }
        tryCompare(loader, "isOpen", false);
    }

    function test_transfer_row_texts_data() {
        const size = 2048;
        return [
            { tag: "aborted", status: FileShareTransferStatus.Aborted, progress: 30, text: "Canceled", cancel: "Dismiss" },
            { tag: "insufficient storage", status: FileShareTransferStatus.ErrorInsufficientStorage, progress: 0,
              text: "Failed: Not enough storage space", cancel: "Dismiss", danger: true },
            { tag: "error", status: FileShareTransferStatus.Error, progress: 50, text: "Failed: please retry later",
              cancel: "Dismiss", danger: true },
            { tag: "queued", status: FileShareTransferStatus.Queued, progress: 0, text: "Queued", cancel: "Cancel", busy: true },
            { tag: "in progress", status: FileShareTransferStatus.Started, progress: 50,
              text: Utils.formatFileSize(1024) + " / " + Utils.formatFileSize(size), cancel: "Cancel", progressShown: true },
            { tag: "at 100, still started", status: FileShareTransferStatus.Started, progress: 100,
              text: Utils.formatFileSize(size) + " · Processing...", cancel: "Cancel", busy: true },
            { tag: "started at 0", status: FileShareTransferStatus.Started, progress: 0, uploader: "Ann",
              text: "Ann · " + Utils.formatFileSize(size), cancel: "Cancel", busy: true },
            { tag: "finished download", status: FileShareTransferStatus.Finished, progress: 100, uploader: "<b>Ann</b>",
              text: "<b>Ann</b> · " + Utils.formatFileSize(size), clear: true, open: true, folder: true },
            { tag: "override and controls in the uploader", status: FileShareTransferStatus.Finished, progress: 100,
              uploader: "Ann\u202Egnp.exe\u0007", fileName: "invoice\u202Efdp.exe",
              text: "Anngnp.exe  · " + Utils.formatFileSize(size), clear: true, open: true, folder: true },
            { tag: "finished download, no folder", status: FileShareTransferStatus.Finished, progress: 100,
              canOpenInFolder: false, text: Utils.formatFileSize(size), clear: true, open: true },
            { tag: "finished upload", status: FileShareTransferStatus.Finished, progress: 100,
              type: FileShareTransferModel.Upload, text: Utils.formatFileSize(size), clear: true },
            { tag: "progress above 100", status: FileShareTransferStatus.Started, progress: 140,
              text: Utils.formatFileSize(size), cancel: "Cancel", progressShown: true }
        ];
    }
    function test_transfer_row_texts(data) {
        const row = createTemporaryObject(transferRowComponent, testCase, {
            "canOpenInFolder": data.canOpenInFolder !== false,
            "createdByUserName": data.uploader || "",
            "fileName": data.fileName || "report.pdf",
            "filePath": "/tmp/report.pdf",
            "fileSizeBytes": 2048,
            "fileType": FileShareFileType.Pdf,
            "progress": data.progress,
            "status": data.status,
            "transferId": 4,
            "transferType": data.type === undefined ? FileShareTransferModel.Download : data.type
        });
        compare(row.description, data.text);
        compare(row.text, Utils.shownFileName(data.fileName || "report.pdf"));
        compare(row.Accessible.name, Utils.shownName(data.fileName || "report.pdf"));
        verify(!/[\u202E\u0007]/.test(row.text + row.Accessible.name), row.text);
        compare(row.secondaryText.textFormat, Text.PlainText);
        compare(Qt.colorEqual(row.secondaryText.color, DesignTokens.colorFeedbackDangerBase), !!data.danger);
        const cancel = findChild(row, "FileShareListItemTransfer cancel");
        compare(cancel.visible, data.cancel !== undefined);
        if (data.cancel !== undefined)
            compare(cancel.Accessible.name, data.cancel);
        compare(findChild(row, "FileShareListItemTransfer clear").visible, !!data.clear);
        compare(findChild(row, "FileShareListItemTransfer open").visible, !!data.open);
        compare(findChild(row, "FileShareListItemTransfer show in folder").visible, !!data.folder);
        compare(findChild(row, "FileShareListItemTransfer busy").visible, !!data.busy);
        compare(TestHelper.unnamedControls(row), []);
        compare(findChild(row, "FileShareListItemTransfer progress").visible, !!data.progressShown);
        const button = data.cancel !== undefined ? cancel : findChild(row, "FileShareListItemTransfer clear");
        mouseClick(button);
        compare(App.fileShareManager.callsOf("abortOrClearTransfers").length, 1);
        compare(App.fileShareManager.callsOf("abortOrClearTransfers")[0].arguments[0], [4]);
        if (data.folder) {
            const folder = signalSpy(row, "openDownloadDirectory");
            mouseClick(findChild(row, "FileShareListItemTransfer show in folder"));
            compare(folder.signalArguments[0][0], "/tmp/report.pdf");
        }
    }

    // The header's state, title and action over the transfers of one category.
    function test_transfer_header() {
        const model = App.fileShareManager.fileShareTransferModel;
        const header = createTemporaryObject(transferHeaderComponent, testCase);
        const action = header.actionButton;
        compare(header.stateName, "no_transfer");
        compare(action.visible, false);
        header.isPreparing = true;
        compare(header.stateName, "in_progress");
        compare(action.text, "Cancel");
        compare(findChild(header, "FileShareHeaderTransfer title").text, "Preparing files…");
        verify(findChild(header, "FileShareHeaderTransfer busy").visible);
        compare(TestHelper.unnamedControls(header), []);
        header.isPreparing = false;
        model.addUploadEntry(1, "a.txt", 10, FileShareCategory.ParticipantFiles);
        model.addUploadEntry(2, "b.txt", 10, FileShareCategory.ParticipantFiles);
        model.addUploadEntry(3, "c.txt", 10, FileShareCategory.ModeratorFiles);
        model.updateStatus(1, FileShareTransferStatus.Started);
        model.updateStatus(2, FileShareTransferStatus.Started);
        tryCompare(header, "activeCount", 2);
        compare(findChild(header, "FileShareHeaderTransfer title").text, "2 file transfers");
        compare(action.text, "Cancel");
        mouseClick(action);
        compare(App.fileShareManager.callsOf("abortOrClearTransfers")[0].arguments[0].slice().sort(), [1, 2]);
        model.updateStatus(1, FileShareTransferStatus.Finished);
        model.updateStatus(2, FileShareTransferStatus.Error);
        tryCompare(header, "stateName", "error");
        compare(action.text, "Clear all");
        compare(findChild(header, "FileShareHeaderTransfer title").text, "File transfers");
        model.updateStatus(2, FileShareTransferStatus.Finished);
        tryCompare(header, "stateName", "success");
    }

    function test_menu_sort() {
        const menu = createTemporaryObject(sortComponent, testCase, { "currentGroupKey": FileShareProxyModel.GroupByFileType,
                                               "currentSortKey": FileShareProxyModel.BySize });
        verify(findChild(menu, "FileShareMenuSort sort " + FileShareProxyModel.BySize).checked);
        verify(!findChild(menu, "FileShareMenuSort sort " + FileShareProxyModel.ByDate).checked);
        verify(findChild(menu, "FileShareMenuSort group " + FileShareProxyModel.GroupByFileType).checked);
        verify(findChild(menu, "FileShareMenuSort group " + FileShareProxyModel.GroupBySubroom).visible);
        const groups = signalSpy(menu, "groupKeySelected");
        const sorts = signalSpy(menu, "sortKeySelected");
        mouseClick(findChild(menu, "FileShareMenuSort group " + FileShareProxyModel.GroupByUploader));
        mouseClick(findChild(menu, "FileShareMenuSort sort " + FileShareProxyModel.ByName));
        compare(groups.signalArguments[0][0], FileShareProxyModel.GroupByUploader);
        compare(sorts.signalArguments[0][0], FileShareProxyModel.ByName);
        menu.showGroupBySubroomOption = false;
        verify(!findChild(menu, "FileShareMenuSort group " + FileShareProxyModel.GroupBySubroom).visible);
    }

    // Text only below 0.9 of the default sidebar width.
    function test_tab_header_text_only() {
        const header = createTemporaryObject(tabHeaderComponent, testCase, { "width": Math.ceil(0.9 * Style.defaultSidebarWidth) });
        compare(header.textOnly, false);
        compare(header.Accessible.name, "File sharing sidebar menu");
        compare(header.moderatorTab.Accessible.name, "Moderator");
        compare(header.participantTab.Accessible.name, "Participants");
        header.width = Math.floor(0.9 * Style.defaultSidebarWidth) - 1;
        compare(header.textOnly, true);
        App.fileShareManager.enabled = true;
        waitForRendering(header);
        mouseClick(header.participantTab);
        compare(app.contentPanelManager.visibleContentType, ContentPanelManager.ParticipantsFiles);
        verify(header.participantTab.remoteChecked);
        verify(!header.moderatorTab.remoteChecked);
        App.fileShareManager.enabled = false;
    }

    function signalSpy(target, name) {
        return createTemporaryObject(spyComponent, testCase, { "target": target, "signalName": name });
    }

    Component {
        id: spyComponent

        SignalSpy {}
    }
    Component {
        id: settingsComponent

        FileShareDynSettings {}
    }
    Component {
        id: reportStackComponent

        UIKit.StackView {
            readonly property alias view: reportView

            height: 300
            rootView: reportView
            width: 300

            FileShareMenuReport {
                id: reportView

                fileEntry: null
            }
        }
    }
    Component {
        id: reportDialogComponent

        FileShareDialogReport {}
    }
    Component {
        id: deleteComponent

        FileShareDialogDelete {}
    }
    Component {
        id: transferRowComponent

        FileShareListItemTransfer {
            width: 400
        }
    }
    Component {
        id: transferHeaderComponent

        FileShareHeaderTransfer {
            isPreparing: false
            width: 400

            proxyModel: FileShareTransferProxyModel {
                categoryFilter: [FileShareCategory.ParticipantFiles]
                sourceModel: App.fileShareManager.fileShareTransferModel
            }
        }
    }
    Component {
        id: sortComponent

        FileShareMenuSort {
            width: 300
        }
    }
    Component {
        id: tabHeaderComponent

        FileShareHeaderPanelResponsive {
            contentPanelManager: app.contentPanelManager
            height: 48
        }
    }
}
