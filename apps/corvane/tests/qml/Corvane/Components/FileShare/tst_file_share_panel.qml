import QtQuick
import QtQuick.Window
import QtQuick.Controls as QQC
import QtTest
import Zentra
import Zentra.Accessibility
import Corvane
import Corvane.Components.FileShare
import Corvane.Components.FileShare.Components
import Corvane.Style
import Corvane.Style.Tokens
import CorvaneTest
import ruzazu

// The file-sharing panel over the test App's manager: who may upload, the
// selection and its bulk actions, search, grouping, rows and their marks, the
// seen tracker, names shown as text, the transfer button and its dialog, the
// file dialog and refused uploads. Under Xvfb, with pictures of the panel in
// the light, dark and accessible themes.
Item {
    id: root

    // The client's window type, whose screen is the QScreen the panel reads.
    ZentraWindow {
        id: window

        color: DesignTokens.colorBackgroundBase
        height: 700
        visible: true
        width: 1000

        InRoomAppStub {
            id: app

            // The main window's screen, as the client's main window gives it.
            readonly property var screen: window.screen
            readonly property alias settingsFileShare: settings

            FileShareDynSettings {
                id: settings
            }
            Item {
                id: scene

                // Escape presses that reached past the panel.
                property int escapePresses: 0

                anchors.fill: parent

                Keys.onPressed: event => {
                    if (event.key === Qt.Key_Escape)
                        ++escapePresses;
                }
            }
        }
    }
    TestHttpServer {
        id: server
    }
    Component {
        id: contentComponent

        FileShareContent {
            height: 560
            seenIntervalMostlyVisible: 20
            seenIntervalOtherwise: 40
            width: 380
            x: 10
            y: 10
        }
    }
    Component {
        id: responsiveComponent

        FileShareResponsivePanel {
            height: 600
            width: 380
            x: 10
            y: 10
        }
    }

    TestCase {
        id: testCase

        readonly property string lobby: "00000000-0000-0000-0000-000000000000"

        function file(id, name, changes) {
            const entry = { id: id, filename: name, fileType: FileShareFileType.Pdf, createdByUserId: "u-ben",
                            createdByUserName: "Ben Okafor", fileSizeBytes: 2048, subroomId: "s1",
                            category: FileShareCategory.ParticipantFiles, canDownload: true, canDelete: false,
                            accessLevel: FileShareAccessLevel.VisibleDownloadableForParticipants };
            for (const key in changes || {})
                entry[key] = changes[key];
            return entry;
        }
        function enterRoom(self) {
            AppFixtures.setCurrentRoom({ id: "r1", name: "Planning" });
            AppFixtures.setSubrooms([{ id: "s1", name: "Design" }, { id: "s2", name: "Backend" }]);
            App.subroomModel.setCurrentSubroomId("s1");
            App.clientService.subroomId = "s1";
            const users = [{ id: "ben", name: "Ben Okafor", subroomId: "s1" }];
            if (self) {
                const me = { id: "me", name: "Mia Lund", subroomId: "s1", self: true };
                for (const key in self)
                    me[key] = self[key];
                users.push(me);
            }
            AppFixtures.setUsers(users);
            AppFixtures.updateUsers(users);
        }
        function makeContent(category) {
            const content = createTemporaryObject(contentComponent, scene, { fileShareCategory: category });
            verify(content);
            return content;
        }
        function rowOf(content, id) {
            return findChild(content.listView, "FileShareListItem " + id);
        }
        // Clicks |item| once its row or column has laid out the last change.
        function click(item) {
            for (let level = item; level && level !== window.contentItem; level = level.parent)
                waitForItemPolished(level);
            wait(0);
            mouseClick(item);
        }
        function center(item) {
            return item.mapToItem(window.contentItem, item.width / 2, item.height / 2);
        }

        function cleanup() {
            app.darkTheme = false;
            app.accessibleTheme = false;
            App.fileShareManager.clearCalls();
            App.fileShareManager.participantsCanUpload = false;
            App.fileShareManager.enabled = false;
            App.fileShareManager.preparingFileCount = 0;
            App.fileShareManager.fileShareTransferModel.removeAll();
            const model = App.fileShareManager.fileShareModel;
            const ids = [];
            for (let i = 0; i < model.size; ++i)
                ids.push(model.get(i).id);
            AppFixtures.removeFiles(ids);
            AppFixtures.setUsers([]);
            AppFixtures.setCurrentRoom({});
            settings.participantGroupKey.value = FileShareProxyModel.GroupByUploader;
            settings.moderatorGroupKey.value = FileShareProxyModel.GroupByUploader;
            settings.participantFilterByCurrentSubroom.value = true;
        }
        function init() {
            App.fileShareManager.enabled = true;
            window.requestActivate();
            tryVerify(() => window.active);
        }

        function test_upload_rights_data() {
            const onlyModerators = "Only moderators with upload permission can upload files.";
            const canUpload = "Drag and drop files here to upload.";
            return [
                { tag: "no own user", self: null, moderator: false, participant: false, text: onlyModerators },
                { tag: "participant without upload right", self: { uploadFiles: false }, pcu: true, moderator: false,
                  participant: false, text: onlyModerators },
                { tag: "moderator without upload right", self: { uploadFiles: false, promote: true }, moderator: false,
                  participant: false, text: onlyModerators, banner: true },
                { tag: "moderator", self: { uploadFiles: true, promote: true }, moderator: true, participant: true,
                  text: canUpload, banner: true },
                { tag: "moderator, participants may upload", self: { uploadFiles: true, promote: true }, pcu: true,
                  moderator: true, participant: true, text: canUpload },
                { tag: "participant, uploads on", self: { uploadFiles: true }, pcu: true, moderator: false,
                  participant: true, text: canUpload },
                { tag: "participant, uploads off", self: { uploadFiles: true }, pcu: false, moderator: false,
                  participant: false, text: onlyModerators }
            ];
        }
        function test_upload_rights(data) {
            enterRoom(data.self);
            App.fileShareManager.participantsCanUpload = !!data.pcu;
            for (const category of [FileShareCategory.ModeratorFiles, FileShareCategory.ParticipantFiles]) {
                const content = makeContent(category);
                const allowed = category === FileShareCategory.ModeratorFiles ? data.moderator : data.participant;
                const where = category === FileShareCategory.ModeratorFiles ? "moderator list" : "participant list";
                compare(content.uploadAllowed, allowed, where);
                compare(content.footer.uploadButton.enabled, allowed, where);
                compare(content.emptyState.description, allowed ? "Drag and drop files here to upload."
                                                                 : "Only moderators with upload permission can upload files.", where);
                compare(content.emptyState.description, category === FileShareCategory.ModeratorFiles && !allowed
                        ? "Only moderators with upload permission can upload files." : content.emptyState.description);
                waitForItemPolished(content);
                const accepted = FileDrops.enter(window, center(content.listView.parent), ["file:///tmp/a.txt"]);
                compare(accepted, allowed, where + ": drop accepted");
                FileDrops.leave(window);
                const banner = category === FileShareCategory.ParticipantFiles && !!data.banner;
                compare(content.footer.banner.visible, banner, where + ": banner");
                compare(content.footer.implicitHeight, DesignTokens.sizeHeightListItemSmall
                        + (banner ? content.footer.banner.height + DesignTokens.sizeSpacingXSmall : 0), where);
                content.destroy();
            }
            if (data.tag === "participant, uploads on")
                compare(makeContent(FileShareCategory.ParticipantFiles).emptyState.description, data.text);
        }

        // The empty state spans the list's area, so that its title and description wrap at the
        // area's width only: the title stays on one line, centred.
        function test_empty_state_layout() {
            enterRoom({ uploadFiles: true });
            const content = makeContent(FileShareCategory.ModeratorFiles);
            const empty = content.emptyState;
            verify(empty.visible);
            waitForItemPolished(content);
            compare(empty.width, content.width - 2 * DesignTokens.sizeSpacingSmall);
            compare(empty.primaryText.lineCount, 1);
            const left = empty.mapToItem(content, 0, 0).x;
            compare(left, content.width - (left + empty.width));
            verify(empty.secondaryText.width > 0.5 * content.width, "description width " + empty.secondaryText.width);
            grab(TestHelper.screenshotFolder("tst_file_share_panel"), "empty_moderator_list");
        }

        // A drop hands the addresses to the manager; a drop without addresses does nothing.
        function test_drops() {
            enterRoom({ uploadFiles: true, promote: true });
            const content = makeContent(FileShareCategory.ModeratorFiles);
            waitForItemPolished(content);
            const point = center(content.listView.parent);
            verify(FileDrops.enter(window, point, ["file:///tmp/a.txt", "file:///tmp/folder", "https://example.org/x"]));
            compare(App.fileShareManager.callsOf("prepareForDrop").length, 1);
            verify(FileDrops.move(window, point));
            verify(FileDrops.drop(window, point));
            const uploads = App.fileShareManager.callsOf("startUploads");
            compare(uploads.length, 1);
            compare(uploads[0].arguments[0], ["file:///tmp/a.txt", "file:///tmp/folder", "https://example.org/x"]);
            compare(uploads[0].arguments[1], FileShareCategory.ModeratorFiles);
            App.fileShareManager.clearCalls();
            FileDrops.enter(window, point, []);
            compare(FileDrops.drop(window, point), false, "a drop without addresses is not accepted");
            compare(App.fileShareManager.callsOf("startUploads").length, 0);
        }

        function test_selection() {
            enterRoom({ uploadFiles: true, promote: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const header = content.header;
            compare(header.selectAllBox.enabled, false, "no downloadable file");
            AppFixtures.updateFiles([file("f1", "a.pdf"), file("f2", "b.pdf"), file("f3", "locked.pdf", { canDownload: false })]);
            tryVerify(() => !!rowOf(content, "f3"));
            compare(header.selectAllBox.enabled, true);
            click(rowOf(content, "f3"));
            compare(content.multiSelector.count, 0, "a file that cannot be downloaded is not selected");
            click(rowOf(content, "f1"));
            compare(content.multiSelector.selected, ["f1"]);
            compare(header.selectAllBox.checkState, Qt.PartiallyChecked);
            compare(header.text, "1 file selected");
            click(header.selectAllBox);
            compare(content.multiSelector.selected.slice().sort(), ["f1", "f2"]);
            compare(header.selectAllBox.checkState, Qt.Checked);
            click(header.selectAllBox);
            compare(content.multiSelector.count, 0, "select-all clears when everything is selected");
            content.multiSelector.selectAll();
            verify(content.footer.bulkDownloadButton.visible);
            compare(content.footer.bulkDownloadButton.Accessible.name, "Download 2 files");
            verify(!content.footer.uploadButton.visible && !content.footer.transferButton.visible);
            click(content.footer.bulkDownloadButton);
            const downloads = App.fileShareManager.callsOf("startDownloadByIds");
            compare(downloads.length, 1);
            compare(downloads[0].arguments[0].slice().sort(), ["f1", "f2"]);
            compare(content.multiSelector.count, 0);
            // Files that disappear drop out of the selection.
            content.multiSelector.selectAll();
            AppFixtures.removeFiles(["f2"]);
            tryCompare(content.multiSelector, "count", 1);
        }

        function test_bulk_delete_data() {
            return [
                { tag: "5 selected, 3 deletable", files: 5, deletable: 3, title: "Delete 3 files?",
                  description: "Not all selected files can be deleted. Only 3 of 5 files will be deleted." },
                { tag: "2 selected, 1 deletable", files: 2, deletable: 1, title: "Delete file?",
                  description: "Not all selected files can be deleted. Only 1 of 2 files will be deleted." }
            ];
        }
        function test_bulk_delete(data) {
            enterRoom({ uploadFiles: true, promote: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const files = [];
            const deletable = [];
            for (let i = 0; i < data.files; ++i) {
                files.push(file("d" + i, "file" + i + ".txt", { canDelete: i < data.deletable }));
                if (i < data.deletable)
                    deletable.push("d" + i);
            }
            AppFixtures.updateFiles(files);
            tryCompare(content.multiSelector, "hasAllowed", true);
            content.multiSelector.selectAll();
            compare(content.multiSelector.count, data.files);
            click(content.footer.moreButton);
            tryVerify(() => content.footer.bulkMenu.dialog && content.footer.bulkMenu.dialog.isOpen);
            const deleteItem = findChild(content.footer.bulkMenu.item, "FileShareMenuContextBase delete");
            verify(deleteItem && deleteItem.enabled);
            verify(!findChild(content.footer.bulkMenu.item, "FileShareMenuContextBase more").visible, "no More for a selection");
            click(deleteItem);
            const dialog = content.footer.deleteDialog;
            tryVerify(() => dialog.dialog && dialog.dialog.isOpen);
            compare(dialog.dialog.title.text, data.title);
            compare(dialog.dialog.description.text, data.description);
            const shown = dialog.dialog;
            click(findChild(shown, "FileShareDialogDelete delete"));
            const removed = App.fileShareManager.callsOf("requestRemoveFiles");
            compare(removed.length, 1);
            compare(removed[0].arguments[0].slice().sort(), deletable);
            compare(content.multiSelector.count, 0);
            // The closing dialog keeps the counts it showed.
            if (dialog.dialog)
                compare(shown.title.text, data.title);
            tryCompare(dialog, "isOpen", false);
        }

        function test_search() {
            enterRoom({ uploadFiles: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            AppFixtures.updateFiles([file("f1", "alpha.pdf"), file("f2", "beta.pdf")]);
            tryCompare(content.fileModel, "size", 2);
            const header = content.header;
            compare(header.searchButton.Accessible.name, "Search files");
            compare(header.sortButton.Accessible.name, "Sort & group");
            click(header.searchButton);
            verify(header.searchActive);
            tryVerify(() => header.searchField.input.activeFocus);
            keyClick(Qt.Key_A);
            keyClick(Qt.Key_L);
            compare(header.searchText, "al");
            tryCompare(content.fileModel, "size", 1);
            // The press of Escape goes no further; its release ends the search.
            const escapes = createTemporaryObject(keyCatcher, scene);
            scene.escapePresses = 0;
            TestHelper.keyEvent(window, "press", Qt.Key_Escape);
            verify(header.searchActive, "still searching after the press");
            compare(scene.escapePresses, 0, "the press goes no further");
            TestHelper.keyEvent(window, "release", Qt.Key_Escape);
            verify(!header.searchActive);
            compare(header.searchText, "");
            tryCompare(content.fileModel, "size", 2);
            // Losing the focus ends an empty search, not one with text.
            header.activateSearch();
            tryVerify(() => header.searchField.input.activeFocus);
            keyClick(Qt.Key_B);
            escapes.forceActiveFocus();
            verify(header.searchActive, "text stays searched");
            header.activateSearch();
            header.searchField.text = "";
            tryVerify(() => header.searchField.input.activeFocus);
            escapes.forceActiveFocus();
            verify(!header.searchActive, "an empty search ends with the focus");
            header.activateSearch();
            keyClick(Qt.Key_B);
            content.visible = false;
            verify(!header.searchActive, "hiding the content ends the search");
            compare(header.searchText, "");
        }
        Component {
            id: keyCatcher

            FocusScope {
                width: 10
                height: 10
            }
        }

        function test_group_sort_and_filter() {
            enterRoom({ uploadFiles: true, promote: true });
            const files = [];
            for (let i = 0; i < 40; ++i)
                files.push(file("g" + i, "file" + i + ".pdf", { createdByUserName: i % 2 ? "Ben Okafor" : "Ada Park",
                                                              fileType: i % 3 ? FileShareFileType.Pdf : FileShareFileType.Image }));
            AppFixtures.updateFiles(files);
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryCompare(content.fileModel, "size", 40);
            compare(content.listView.section.property, "createdByUserName");
            content.collapseState.toggleSection("Ada Park");
            content.listView.contentY = 300;
            content.header.groupKeySelected(FileShareProxyModel.GroupByFileType);
            compare(content.collapseState.collapsedSections, []);
            compare(settings.participantGroupKey.value, FileShareProxyModel.GroupByFileType);
            compare(content.listView.section.property, "fileType");
            compare(content.listView.contentY, -content.listView.topMargin);
            content.listView.contentY = 300;
            content.header.sortKeySelected(FileShareProxyModel.ByName);
            compare(settings.participantSortKey.value, FileShareProxyModel.ByName);
            compare(content.fileModel.sortKey, FileShareProxyModel.ByName);
            compare(content.listView.contentY, -content.listView.topMargin);
            settings.participantSortKey.value = FileShareProxyModel.ByDate;
            // The participant list of a manager follows the filter setting; the moderator list never filters.
            AppFixtures.updateFiles([file("o1", "other.pdf", { subroomId: "s2" }),
                                     file("m1", "mod.pdf", { subroomId: "s2", category: FileShareCategory.ModeratorFiles })]);
            tryCompare(content.fileModel, "size", 40);
            content.footer.filterByCurrentSubroomSelected(false);
            compare(settings.participantFilterByCurrentSubroom.value, false);
            tryCompare(content.fileModel, "size", 41);
            const moderator = makeContent(FileShareCategory.ModeratorFiles);
            compare(moderator.fileModel.size, 1);
            compare(moderator.header.showGroupBySubroomOption, false);
            settings.participantFilterByCurrentSubroom.value = true;
            compare(moderator.fileModel.filterSubroomIds, []);
            compare(moderator.footer.filterByCurrentSubroom, true);
        }

        function test_rows_and_sections() {
            enterRoom({ uploadFiles: true, promote: true });
            settings.participantGroupKey.value = FileShareProxyModel.GroupBySubroom;
            AppFixtures.updateFiles([
                file("p1", "from-backend.pdf", { displayedInLobby: true, subroomId: "s2" }),
                file("p2", "here.pdf", { displayedInLobby: true, subroomId: "" }),
                file("h1", "hidden.pdf", { accessLevel: FileShareAccessLevel.HiddenForParticipants }),
                file("l1", "listed.pdf", { accessLevel: FileShareAccessLevel.VisibleForParticipants, isNew: true,
                                           createdAt: 1 }),
                file("gone", "old-group.pdf", { subroomId: "s-gone" })
            ]);
            settings.participantFilterByCurrentSubroom.value = false;
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "p1") && !!rowOf(content, "l1"));
            compare(findChild(rowOf(content, "p1"), "FileShareListItem pin").tooltipText, "Pinned from Backend");
            compare(findChild(rowOf(content, "p2"), "FileShareListItem pin").tooltipText, "Pinned to lobby");
            compare(findChild(rowOf(content, "h1"), "FileShareListItem access").tooltipText, "Hidden");
            compare(findChild(rowOf(content, "l1"), "FileShareListItem access").tooltipText, "Listed");
            verify(findChild(rowOf(content, "h1"), "FileShareListItem access").visible);
            compare(rowOf(content, "h1").description, "Ben Okafor · " + Utils.formatFileSize(2048));
            // Section headers: the lobby, a sub-room by name, a vanished sub-room by its raw value.
            verify(findChild(content.listView, "FileShareHeaderSection *"));
            compare(findChild(content.listView, "FileShareHeaderSection *").text, "Pinned to lobby");
            tryVerify(() => !!findChild(content.listView, "FileShareHeaderSection s-gone"));
            compare(findChild(content.listView, "FileShareHeaderSection s-gone").text, "s-gone");
            compare(findChild(content.listView, "FileShareHeaderSection s1").text, "Design");
            // A collapsed section keeps its count and shows the badge while collapsed.
            const section = findChild(content.listView, "FileShareHeaderSection s1");
            compare(section.count, 2);
            verify(!findChild(section, "FileShareHeaderSection new files").show);
            content.collapseState.toggleSection("s1");
            tryCompare(section, "isCollapsed", true);
            compare(section.count, 2);
            tryVerify(() => findChild(section, "FileShareHeaderSection new files").show);
            content.collapseState.toggleSection("s1");
            tryVerify(() => !findChild(section, "FileShareHeaderSection new files").show);
            // Download marks the file seen on the next turn and downloads that one id.
            const row = rowOf(content, "l1");
            verify(row.fileEntry.isNew);
            click(row.downloadButton);
            compare(App.fileShareManager.callsOf("startDownloadByIds")[0].arguments[0], ["l1"]);
            tryCompare(row.fileEntry, "isNew", false);
            compare(row.downloadButton.Accessible.name, "Download");
            compare(row.moreButton.Accessible.name, "More options");
            // The leading area is a Tab stop only with full Tab navigation.
            const fullTab = ZentraAccessibility.fullTabNavigation;
            ZentraAccessibility.fullTabNavigation = true;
            verify(row.leadingArea.activeFocusOnTab);
            ZentraAccessibility.fullTabNavigation = false;
            verify(!row.leadingArea.activeFocusOnTab);
            ZentraAccessibility.fullTabNavigation = fullTab;
        }

        // The upload permission of the moderator options stays busy until the manager answers.
        function test_upload_permission() {
            enterRoom({ uploadFiles: true, promote: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const button = content.footer.moderatorOptionsButton;
            verify(button.visible);
            compare(button.Accessible.name, "Moderator options");
            click(button);
            const menu = content.footer.moderatorOptionsMenu;
            tryVerify(() => menu.dialog && menu.dialog.isOpen);
            const allow = findChild(menu.item, "FileShareFooter allow uploads");
            compare(allow.text, "Allow uploads: Off");
            click(allow);
            compare(App.fileShareManager.callsOf("requestParticipantsCanUpload")[0].arguments[0], true);
            verify(findChild(menu.item, "FileShareFooter allow uploads busy").visible);
            compare(TestHelper.unnamedControls(menu.item), []);
            App.fileShareManager.participantsCanUpload = true;
            verify(!findChild(menu.item, "FileShareFooter allow uploads busy").visible);
            compare(allow.text, "Allow uploads: On");
            verify(!content.footer.banner.visible);
            click(findChild(menu.item, "FileShareFooter all groups"));
            compare(settings.participantFilterByCurrentSubroom.value, false);
            menu.close();
            tryCompare(menu, "isOpen", false);
        }

        function test_access_marks_for_managers_only() {
            enterRoom({ uploadFiles: true });
            App.fileShareManager.participantsCanUpload = true;
            AppFixtures.updateFiles([file("h1", "hidden.pdf", { accessLevel: FileShareAccessLevel.HiddenForParticipants })]);
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "h1"));
            verify(!findChild(rowOf(content, "h1"), "FileShareListItem access").visible);
            verify(!content.footer.moderatorOptionsButton.visible);
            compare(content.footer.uploadButton.Accessible.name, "Upload");
            compare(content.footer.transferButton.Accessible.name, "File transfers");
        }

        // A row removed while its menu is open closes the menu.
        function test_row_menu_closes_with_its_entry() {
            enterRoom({ uploadFiles: true, promote: true });
            AppFixtures.updateFiles([file("m1", "menu.pdf")]);
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "m1"));
            const row = rowOf(content, "m1");
            const menu = row.menu;
            click(row.moreButton);
            tryVerify(() => menu.dialog && menu.dialog.isOpen);
            verify(findChild(menu.item, "FileShareMenuContextBase pin").visible);
            AppFixtures.removeFiles(["m1"]);
            tryCompare(menu, "isOpen", false);
        }

        function test_seen_tracker() {
            enterRoom({ uploadFiles: true });
            const files = [file("n0", "zzz-new.pdf", { isNew: true })];
            for (let i = 1; i < 12; ++i)
                files.push(file("n" + i, "older" + i + ".pdf", { createdAt: 1000 - i }));
            AppFixtures.updateFiles(files);
            settings.participantSortKey.value = FileShareProxyModel.ByName;
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "n0"));
            const row = rowOf(content, "n0");
            verify(row.fileEntry.isNew);
            // Scrolled so that less than 0.75 of the row shows: never counted.
            content.listView.contentY = row.y + row.height * 0.3 - content.listView.height;
            wait(400);
            compare(row.seenCount, 0);
            verify(row.fileEntry.isNew);
            content.listView.contentY = row.y - 10;
            tryVerify(() => row.seenCount > 0, 1000);
            tryCompare(row.fileEntry, "isNew", false, 2000);
            compare(row.seenCount, 10);
            settings.participantSortKey.value = FileShareProxyModel.ByDate;
        }

        // Names from the network show as the text they are and fetch nothing.
        function test_markup_shows_as_text() {
            enterRoom({ uploadFiles: true });
            const markup = "<b>x</b><img src=\"" + server.url("/p") + "\">";
            AppFixtures.updateFiles([file("x1", markup, { createdByUserName: markup })]);
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "x1"));
            const row = rowOf(content, "x1");
            compare(row.text, Utils.shownFileName(markup));
            verify(row.text.indexOf(markup.slice(0, 20)) !== -1, row.text);
            compare(row.primaryText.textFormat, Text.PlainText);
            compare(row.QQC.ToolTip.text, row.text);
            compare(row.description, markup + " · " + Utils.formatFileSize(2048));
            const section = findChild(content.listView, "FileShareHeaderSection " + markup);
            verify(section);
            compare(section.text, markup);
            compare(section.primaryText.textFormat, Text.PlainText);
            // Drawn, so that a picture the text named would have been asked for.
            waitForRendering(window.contentItem, 1000);
            wait(200);
            compare(server.requestCount(), 0);
        }

        // Overrides and controls in a file's name and its uploader's name are
        // not drawn: the real extension stays last, the uploader's section and
        // the row's names follow the name rules.
        function test_overrides_and_controls_in_names() {
            enterRoom({ uploadFiles: true });
            settings.participantGroupKey.value = FileShareProxyModel.GroupByUploader;
            const uploader = "boR\u202Egnp.exe\u202C\u0007\u001b[31m";
            AppFixtures.updateFiles([file("o1", "invoice\u202Efdp.exe", { createdByUserName: uploader })]);
            const content = makeContent(FileShareCategory.ParticipantFiles);
            tryVerify(() => !!rowOf(content, "o1"));
            const row = rowOf(content, "o1");
            compare(row.text, "\u200Einvoicefdp\u200E.exe\u200E");
            compare(row.Accessible.name, "invoicefdp.exe");
            compare(row.leadingArea.Accessible.name, "invoicefdp.exe");
            compare(row.description, "boRgnp.exe  [31m · " + Utils.formatFileSize(2048));
            const section = findChild(content.listView, "FileShareHeaderSection " + uploader);
            verify(section);
            compare(section.text, "boRgnp.exe  [31m");
        }

        function test_file_dialog() {
            enterRoom({ uploadFiles: true });
            App.fileShareManager.participantsCanUpload = true;
            const participant = makeContent(FileShareCategory.ParticipantFiles);
            const moderator = makeContent(FileShareCategory.ModeratorFiles);
            // A list of the same category kept loaded while hidden.
            const hidden = makeContent(FileShareCategory.ParticipantFiles);
            hidden.visible = false;
            click(participant.footer.uploadButton);
            compare(App.fileShareManager.callsOf("requestFilePicker")[0].arguments[0], FileShareCategory.ParticipantFiles);
            App.fileShareManager.openFileDialog(FileShareCategory.ParticipantFiles);
            tryCompare(participant.fileDialog, "visible", true);
            compare(moderator.fileDialog.visible, false);
            compare(hidden.fileDialog.visible, false);
            verify(SettingsFiles.write("report.txt", "report"));
            const url = "file://" + SettingsFiles.folder() + "/report.txt";
            participant.fileDialog.selectedFile = url;
            participant.fileDialog.accepted();
            participant.fileDialog.close();
            const uploads = App.fileShareManager.callsOf("startUploads");
            compare(uploads.length, 1);
            compare(uploads[0].arguments[1], FileShareCategory.ParticipantFiles);
            compare(uploads[0].arguments[0], [url]);
        }

        function test_transfer_button_states_data() {
            return [
                { tag: "nothing", state: "" },
                { tag: "preparing", preparing: 2, state: "preparing" },
                { tag: "transferring", statuses: [FileShareTransferStatus.Started], state: "transferring" },
                { tag: "errors, unread", statuses: [FileShareTransferStatus.Started, FileShareTransferStatus.Error],
                  end: true, state: "transfer_complete_with_errors" },
                { tag: "completed, unread", statuses: [FileShareTransferStatus.Started], end: true, state: "completed" }
            ];
        }
        function test_transfer_button_states(data) {
            enterRoom({ uploadFiles: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const button = content.footer.transferButton;
            const model = App.fileShareManager.fileShareTransferModel;
            App.fileShareManager.preparingFileCount = data.preparing || 0;
            const statuses = data.statuses || [];
            for (let i = 0; i < statuses.length; ++i) {
                model.addUploadEntry(i + 1, "u" + i + ".txt", 100, FileShareCategory.ParticipantFiles);
                model.updateStatus(i + 1, statuses[i]);
            }
            if (statuses.length > 0)
                tryVerify(() => button.dialogLoader.isOpen, 2000, "a new active transfer opens the dialog");
            if (data.end) {
                button.dialogLoader.close();
                tryCompare(button.dialogLoader, "isOpen", false);
                model.updateStatus(1, FileShareTransferStatus.Finished);
                tryVerify(() => button.activeTransfers < statuses.length);
                tryVerify(() => button.unreadNotifications);
                compare(button.dialogLoader.isOpen, false, "an ending transfer opens nothing");
            }
            compare(button.stateName, data.state);
            compare(TestHelper.unnamedControls(button), []);
        }

        // The counts are taken 100 ms after a change, so a transfer that starts
        // and ends in between is never counted active: the dialog stays closed
        // and the button unmarked, and the finished row waits in the dialog.
        function test_transfer_ended_within_one_recount() {
            enterRoom({ uploadFiles: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const button = content.footer.transferButton;
            const model = App.fileShareManager.fileShareTransferModel;
            model.addUploadEntry(1, "quick.txt", 100, FileShareCategory.ParticipantFiles);
            model.updateStatus(1, FileShareTransferStatus.Started);
            model.updateStatus(1, FileShareTransferStatus.Finished);
            tryCompare(button.proxyModel, "uploadCount", 1, 2000);
            wait(150);
            compare(button.activeTransfers, 0);
            compare(button.dialogLoader.isOpen, false, "never active: not opened by itself");
            compare(button.unreadNotifications, false);
            compare(button.stateName, "");
            click(button);
            tryVerify(() => button.dialogLoader.isOpen);
            tryVerify(() => !!findChild(findChild(button.dialogLoader.item, "FileShareTransferButton list"),
                                        "FileShareListItemTransfer 1"), 2000, "the finished row in the dialog");
        }

        function test_transfer_dialog() {
            enterRoom({ uploadFiles: true });
            const content = makeContent(FileShareCategory.ParticipantFiles);
            const button = content.footer.transferButton;
            compare(button.dialogWidth(575, 1920), 0.9 * 1920);
            const sidebar = DesignTokens.sizeWidthSidebarStageBase - 2 * DesignTokens.sizeSpacingXSmall;
            compare(button.dialogWidth(991, 1920), Math.min(0.5 * 1920, sidebar));
            compare(button.dialogWidth(991, 500), 250);
            compare(button.dialogWidth(1200, 1000), Math.min(300, sidebar));
            compare(button.dialogWidth(1200, 0), Math.min(0.3 * sidebar, sidebar));
            click(button);
            tryVerify(() => button.dialogLoader.isOpen);
            const dialog = button.dialogLoader.item;
            const list = findChild(dialog, "FileShareTransferButton list");
            verify(findChild(dialog, "FileShareTransferButton empty").visible);
            compare(findChild(dialog, "FileShareTransferButton empty").text, "No transfers yet");
            compare(list.height, DesignTokens.sizeHeightListItemSmall + 2 * DesignTokens.sizeSpacingXSmall);
            // Sized by the main window's screen: a window of 1000 on it takes the smaller of
            // 0.3 of its available width and the sidebar's; the panel holds the list below the header.
            const area = window.screen.availableGeometry;
            verify(area.width > 0);
            compare(dialog.popup.width, Math.round(Math.min(0.3 * area.width, sidebar)));
            tryVerify(() => dialog.isOpen);
            verify(dialog.panel.headerItem.height > 0);
            const listTop = list.mapToItem(dialog.popup.contentItem, 0, 0).y;
            verify(listTop >= dialog.panel.headerItem.height, "list top " + listTop);
            verify(listTop + list.height <= dialog.popup.height + 0.5, "list bottom " + (listTop + list.height)
                   + " within the panel's " + dialog.popup.height);
            const model = App.fileShareManager.fileShareTransferModel;
            model.addUploadEntry(1, "up.txt", 100, FileShareCategory.ParticipantFiles);
            compare(list.section.property, "", "one kind: no sections");
            model.updateStatus(1, FileShareTransferStatus.Error);
            wait(20);
            verify(!button.unreadNotifications, "errors while open stay read");
            App.fileShareManager.clearCalls();
            model.updateStatus(1, FileShareTransferStatus.Finished);
            tryVerify(() => !!findChild(list, "FileShareListItemTransfer 1"));
            click(findChild(findChild(list, "FileShareListItemTransfer 1"), "FileShareListItemTransfer clear"));
            compare(App.fileShareManager.callsOf("abortOrClearTransfers")[0].arguments[0], [1]);
        }

        function test_upload_failures_data() {
            return [
                { tag: "quota", error: UploadError.StorageQuotaExceeded, title: "Storage quota exceeded" },
                { tag: "file limit", error: UploadError.FileLimitExceeded, title: "File limit exceeded" },
                { tag: "device storage", error: UploadError.InsufficientDeviceStorage, title: "Not enough device storage" },
                { tag: "generic", error: UploadError.Generic, title: "Upload failed" },
                { tag: "outside the enumeration", error: 42, title: "Upload failed" },
                { tag: "no argument", title: "Upload failed" }
            ];
        }
        function test_upload_failures(data) {
            const panel = createTemporaryObject(responsiveComponent, scene);
            const before = App.notificationManager.rowCount();
            if (data.error === undefined)
                App.fileShareManager.uploadRequestFailed();
            else
                App.fileShareManager.uploadRequestFailed(data.error);
            compare(App.notificationManager.rowCount(), before + 1);
            const info = App.notificationManager.data(App.notificationManager.index(before, 0));
            compare(info.context.name, "file share");
            compare(info.title, data.title);
            compare(info.message, "");
            compare(info.type, NotificationType.Error);
            compare(info.priority, NotificationInfo.Priority_Default);
        }

        // The panel hands the upload speed setting to the manager, now and on change.
        function test_upload_speed_limit() {
            settings.uploadSpeedLimit.value = 1048576;
            const panel = createTemporaryObject(responsiveComponent, scene);
            compare(App.fileShareManager.uploadSpeedLimit, 1048576);
            settings.uploadSpeedLimit.value = 0;
            compare(App.fileShareManager.uploadSpeedLimit, 0);
            settings.uploadSpeedLimit.value = 3145728;
        }

        // Pictures: the panel with sections (one collapsed), a selection, a row menu, and the transfer dialog.
        function test_pictures() {
            enterRoom({ uploadFiles: true, promote: true });
            App.fileShareManager.participantsCanUpload = false;
            AppFixtures.updateFiles([
                file("a1", "Quarterly report.pdf", { canDelete: true }),
                file("a2", "Roadmap.pptx", { fileType: FileShareFileType.Presentation, isNew: true }),
                file("a3", "<b>not bold</b>.txt", { fileType: FileShareFileType.Document, createdByUserName: "<i>Ada</i>" }),
                file("b1", "Budget.xlsx", { fileType: FileShareFileType.Spreadsheet, createdByUserName: "Cho Min",
                                            accessLevel: FileShareAccessLevel.HiddenForParticipants }),
                file("c1", "Agenda.docx", { fileType: FileShareFileType.Document, displayedInLobby: true, subroomId: "s2" }),
                file("d1", "Archive.zip", { fileType: FileShareFileType.Archive, createdByUserName: "Devi Rao" })
            ]);
            const panel = createTemporaryObject(responsiveComponent, scene);
            app.contentPanelManager.showContentType(ContentPanelManager.ParticipantsFiles);
            tryVerify(() => !!panel.participantPanel && !!panel.participantPanel.fileShareContent, 10000);
            const content = panel.participantPanel.fileShareContent;
            tryVerify(() => !!rowOf(content, "d1"));
            content.collapseState.toggleSection("Devi Rao");
            const folder = TestHelper.screenshotFolder("tst_file_share_panel");
            verify(folder !== "", "CORVANE_SCREENSHOT_DIR is set");
            const themes = [["light", false, false], ["dark", true, false], ["accessible", false, true]];
            for (const theme of themes) {
                app.darkTheme = theme[1];
                app.accessibleTheme = theme[2];
                grab(folder, "panel_sections_" + theme[0]);
                compare(TestHelper.unnamedControls(panel), []);
            }
            content.multiSelector.toggle("a1");
            content.multiSelector.toggle("b1");
            for (const theme of themes) {
                app.darkTheme = theme[1];
                app.accessibleTheme = theme[2];
                grab(folder, "panel_selection_" + theme[0]);
                compare(TestHelper.unnamedControls(panel), []);
            }
            content.multiSelector.deselectAll();
            const row = rowOf(content, "a1");
            click(row.moreButton);
            tryVerify(() => row.menu.dialog && row.menu.dialog.isOpen);
            for (const theme of themes) {
                app.darkTheme = theme[1];
                app.accessibleTheme = theme[2];
                grab(folder, "panel_row_menu_" + theme[0]);
                compare(TestHelper.unnamedControls(row.menu.item.panel), []);
            }
            row.menu.close();
            tryCompare(row.menu, "isOpen", false);
            const model = App.fileShareManager.fileShareTransferModel;
            model.addUploadEntry(1, "Minutes.docx", 48000, FileShareCategory.ParticipantFiles);
            model.updateStatus(1, FileShareTransferStatus.Started);
            model.updateProgress(1, 40);
            AppFixtures.addDownloadTransfer(2, file("a1", "Quarterly report.pdf"), "/tmp/Quarterly report.pdf");
            model.updateStatus(2, FileShareTransferStatus.Finished);
            const button = content.footer.transferButton;
            tryVerify(() => button.dialogLoader.isOpen);
            const list = findChild(button.dialogLoader.item, "FileShareTransferButton list");
            tryCompare(list.section, "property", "transferType");
            tryVerify(() => !!findChild(list, "FileShareListItemTransfer 2"));
            const downloadRow = findChild(list, "FileShareListItemTransfer 2");
            verify(findChild(downloadRow, "FileShareListItemTransfer open").visible);
            verify(findChild(downloadRow, "FileShareListItemTransfer clear").visible);
            verify(!!findChild(list, "FileShareTransferButton section Download"));
            verify(!!findChild(list, "FileShareTransferButton section Upload"));
            click(findChild(downloadRow, "FileShareListItemTransfer open"));
            compare(App.fileShareManager.callsOf("openFile")[0].arguments[0], "/tmp/Quarterly report.pdf");
            for (const theme of themes) {
                app.darkTheme = theme[1];
                app.accessibleTheme = theme[2];
                grab(folder, "transfers_" + theme[0]);
                compare(TestHelper.unnamedControls(button.dialogLoader.item.panel), []);
            }
        }

        function grab(folder, name) {
            // Past the colour transitions; grabWindow draws the frame itself.
            wait(400);
            waitForRendering(window.contentItem, 500);
            const path = folder + "/" + name + ".png";
            verify(TestHelper.grabWindow(window, path), path);
        }

        name: "FileSharePanel"
        when: windowShown
    }
}
