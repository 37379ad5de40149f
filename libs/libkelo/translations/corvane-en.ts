<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>accessible</name>
    <message>
        <source>tr_accordion_menu</source>
        <translation>Accordion menu</translation>
    </message>
    <message>
        <source>tr_ann_alone_in_room</source>
        <translation>you are alone in this room.</translation>
    </message>
    <message>
        <source>tr_ann_camera_is_turned_off</source>
        <translation>Your camera has been turned off.</translation>
    </message>
    <message>
        <source>tr_ann_camera_is_turned_on</source>
        <translation>Your camera has been turned on. Camera: %1</translation>
    </message>
    <message>
        <source>tr_ann_camera_is_turned_on_vip</source>
        <translation>Your camera has been turned on, visible only to VIPs. Camera: %1</translation>
    </message>
    <message>
        <source>tr_ann_connecting_to_room</source>
        <translation>Connection is being established ...</translation>
    </message>
    <message>
        <source>tr_ann_entered_coffee_break</source>
        <translation>You have entered the coffee break. No one can hear or see you until you leave the coffee break.</translation>
    </message>
    <message>
        <source>tr_ann_entered_home_view</source>
        <translation>You are now on your Home view.</translation>
    </message>
    <message>
        <source>tr_ann_entered_login_view</source>
        <translation>You are now in the login screen.</translation>
    </message>
    <message>
        <source>tr_ann_entered_network_error</source>
        <translation>A network error has occurred.</translation>
    </message>
    <message>
        <source>tr_ann_entered_room_error</source>
        <translation>Unfortunately this room can not be joined.</translation>
    </message>
    <message>
        <source>tr_ann_entered_update_available_view</source>
        <translation>There is an update available for Corvane.</translation>
    </message>
    <message>
        <source>tr_ann_left_coffee_break</source>
        <translation>You have left the coffee break.</translation>
    </message>
    <message>
        <source>tr_ann_media_share_is_turned_off</source>
        <translation>Your media share has been stopped.</translation>
    </message>
    <message>
        <source>tr_ann_media_share_is_turned_on_application</source>
        <translation>Your selected application is now shared. Application: %1</translation>
    </message>
    <message>
        <source>tr_ann_media_share_is_turned_on_screen</source>
        <translation>Your screen is now shared. Screen: %1</translation>
    </message>
    <message>
        <source>tr_ann_media_share_is_turned_on_second_cam</source>
        <translation>Your second camera is now shared. Camera: %1</translation>
    </message>
    <message>
        <source>tr_ann_microphone_is_turned_off</source>
        <translation>Your microphone has been turned off.</translation>
    </message>
    <message>
        <source>tr_ann_microphone_is_turned_on</source>
        <translation>Your microphone has been turned on. Microphone: %1</translation>
    </message>
    <message>
        <source>tr_ann_new_group_chat_message</source>
        <translation>%1 posted a new message in the group chat.</translation>
    </message>
    <message>
        <source>tr_ann_private_message_received</source>
        <translation>You have received a direct message from %1.</translation>
    </message>
    <message>
        <source>tr_ann_room_joined</source>
        <translation>You are now in %1</translation>
    </message>
    <message>
        <source>tr_ann_talking_participant</source>
        <translation>%1 is talking</translation>
    </message>
    <message>
        <source>tr_ann_there_are_participants_online</source>
        <translation>there are %1 other participants in this room with you.</translation>
    </message>
    <message>
        <source>tr_ann_there_is_one_participant_online</source>
        <translation>there is one other participant in the room with you.</translation>
    </message>
    <message>
        <source>tr_ann_user_joined_room</source>
        <translation>%1 has entered your room.</translation>
    </message>
    <message>
        <source>tr_ann_user_left_room</source>
        <translation>%1 has left your room.</translation>
    </message>
    <message>
        <source>tr_ann_users_want_to_join_room</source>
        <translation>Participants are waiting to join</translation>
    </message>
    <message>
        <source>tr_breakout_group</source>
        <translation>Breakout group</translation>
    </message>
    <message>
        <source>tr_chat_message_from</source>
        <translation>Chat message from %1 at %2</translation>
    </message>
    <message>
        <source>tr_connecting</source>
        <translation>Connection is being established.</translation>
    </message>
    <message>
        <source>tr_connecting_video_stream</source>
        <translation>The connection to the video stream is established.</translation>
    </message>
    <message>
        <source>tr_context_menu</source>
        <translation>Context menu</translation>
    </message>
    <message>
        <source>tr_home_view</source>
        <translation>Home view</translation>
    </message>
    <message>
        <source>tr_in_waiting_room</source>
        <translation>You are in the waiting room of</translation>
    </message>
    <message>
        <source>tr_loading_content</source>
        <translation>Content is being loaded.</translation>
    </message>
    <message>
        <source>tr_loading_preview</source>
        <translation>Preview is being loaded.</translation>
    </message>
    <message>
        <source>tr_menu_type_select_audio_device</source>
        <translation>Menu for selecting among connected audio devices such as headsets, speakers, and microphones.</translation>
    </message>
    <message>
        <source>tr_message</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>tr_panel</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>tr_press_to_close_dialog</source>
        <translation>Press Escape to close this dialog.</translation>
    </message>
    <message>
        <source>tr_press_to_go_back</source>
        <translation>Press to go back</translation>
    </message>
    <message>
        <source>tr_press_to_join</source>
        <translation>Press to join</translation>
    </message>
    <message>
        <source>tr_reactions</source>
        <translation>Reactions</translation>
    </message>
    <message>
        <source>tr_room</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>tr_share_an_application</source>
        <translation>Share an application window</translation>
    </message>
    <message>
        <source>tr_share_region_of_your_screen</source>
        <translation>Share a region of your screen</translation>
    </message>
    <message>
        <source>tr_share_the_whole_screen</source>
        <translation>Share all contents of the screen</translation>
    </message>
    <message>
        <source>tr_share_your_second_camera</source>
        <translation>Share your secondary camera</translation>
    </message>
    <message>
        <source>tr_sidebar_room_menu</source>
        <translation>Room sidebar menu</translation>
    </message>
    <message>
        <source>tr_sidebar_transcription</source>
        <translation>Transcription sidebar menu</translation>
    </message>
    <message>
        <source>tr_subiew_title</source>
        <translation>Header of %1</translation>
    </message>
    <message>
        <source>tr_transcription_message_from</source>
        <translation>Transcription from %1 at %2</translation>
    </message>
    <message>
        <source>tr_users_online</source>
        <translation>Participants online</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds_categories</source>
        <translation>Virtual background categories</translation>
    </message>
    <message>
        <source>tr_waiting_for_admission</source>
        <translation>Waiting for approval.</translation>
    </message>
    <message>
        <source>tr_waiting_for_device</source>
        <translation>Please wait a moment while the device starts.</translation>
    </message>
    <message>
        <source>tr_sidebar_file_share</source>
        <translation>File sharing sidebar menu</translation>
    </message>
    <message>
        <source>tr_primary_menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>tr_sidebar_menu</source>
        <translation>Sidebar menu</translation>
    </message>
    <message>
        <source>tr_tool_menu</source>
        <translation>Status menu</translation>
    </message>
    <message>
        <source>tr_room_info</source>
        <translation>Room information</translation>
    </message>
    <message>
        <source>tr_press_to_open</source>
        <translation>Press to open</translation>
    </message>
    <message>
        <source>tr_participant_list</source>
        <translation>List of participants</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>tr_app_corrupted</source>
        <translation>The application seems to be corrupted. Please reinstall or contact support if that does not help</translation>
    </message>
    <message>
        <source>tr_connection_timeout_description</source>
        <translation>It appears that the connection cannot be established. Please make sure that you are connected to the internet.</translation>
    </message>
    <message>
        <source>tr_connection_timeout_title</source>
        <translation>This is taking longer
than expected</translation>
    </message>
    <message>
        <source>tr_copyright</source>
        <translation>© %1 %2</translation>
    </message>
    <message>
        <source>tr_dialog_logout_description</source>
        <translation>You will be logged out and your login information will be deleted.</translation>
    </message>
    <message>
        <source>tr_dialog_logout_title</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>tr_error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>tr_licence_appendix</source>
        <translation>Licence appendix</translation>
    </message>
    <message>
        <source>tr_main_window_description</source>
        <translation>Main window</translation>
    </message>
    <message>
        <source>tr_name</source>
        <translation>Corvane</translation>
    </message>
    <message>
        <source>tr_no_groups_available</source>
        <translation>There are no groups available for this room</translation>
    </message>
    <message>
        <source>tr_no_rooms_found</source>
        <translation>No rooms found</translation>
    </message>
    <message>
        <source>tr_no_rooms_found_description</source>
        <translation>We can't find any rooms you have access to.</translation>
    </message>
    <message>
        <source>tr_no_users_online</source>
        <translation>No users online</translation>
    </message>
    <message>
        <source>tr_nobody_online</source>
        <translation>Room is currently empty</translation>
    </message>
    <message>
        <source>tr_nobody_online_description</source>
        <translation>Connected participants will be shown here.</translation>
    </message>
    <message>
        <source>tr_preview_version</source>
        <translation>public preview</translation>
    </message>
    <message>
        <source>tr_privacy_statement</source>
        <translation>Privacy statement</translation>
    </message>
    <message>
        <source>tr_room_is_locked</source>
        <translation>Room is locked</translation>
    </message>
    <message>
        <source>tr_room_list_still_loading</source>
        <translation>The room list is still loading</translation>
    </message>
    <message>
        <source>tr_room_list_still_loading_help</source>
        <translation>Get help in the support centre</translation>
    </message>
    <message>
        <source>tr_rooms</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>tr_screen_frame_title</source>
        <translation>Corvane - screen is being shared</translation>
    </message>
    <message>
        <source>tr_select_company</source>
        <translation>Select company</translation>
    </message>
    <message>
        <source>tr_switch_company</source>
        <translation>Switch company</translation>
    </message>
    <message>
        <source>tr_terms_of_use</source>
        <translation>Terms of use</translation>
    </message>
    <message>
        <source>tr_users</source>
        <translation>Users</translation>
    </message>
    <message numerus="yes">
        <source>tr_x_users_online</source>
        <translation>
            <numerusform>%n user online</numerusform>
            <numerusform>%n users online</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_terms_appendix2</source>
        <translation>Licenses</translation>
    </message>
    <message>
        <source>tr_version</source>
        <translation>Version %1</translation>
    </message>
</context>
<context>
    <name>chat</name>
    <message>
        <source>tr_chat_disabled</source>
        <translation>Chat is disabled</translation>
    </message>
    <message>
        <source>tr_copy_chat_history</source>
        <translation>Copy chat history</translation>
    </message>
    <message>
        <source>tr_group_chat</source>
        <translation>Group chat</translation>
    </message>
    <message>
        <source>tr_message_invalid</source>
        <translation>The message is too long</translation>
    </message>
    <message>
        <source>tr_type_message_to_group</source>
        <translation>Write message to group</translation>
    </message>
    <message>
        <source>tr_characters_count_reach_limit</source>
        <translation>A few characters left</translation>
    </message>
    <message>
        <source>tr_no_characters_left</source>
        <translation>No characters left</translation>
    </message>
</context>
<context>
    <name>control</name>
    <message>
        <source>tr_admit</source>
        <translation>Admit</translation>
    </message>
    <message>
        <source>tr_add_to_favorites</source>
        <translation>Add room to favorites</translation>
    </message>
    <message>
        <source>tr_admit_selected</source>
        <translation>Admit selected</translation>
    </message>
    <message>
        <source>tr_allow_camera</source>
        <translation>Allow camera</translation>
    </message>
    <message>
        <source>tr_allow_microphone</source>
        <translation>Allow microphone</translation>
    </message>
    <message>
        <source>tr_auto</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>tr_automatic</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>tr_back_to_home</source>
        <translation>Back to room list</translation>
    </message>
    <message>
        <source>tr_back_to_login</source>
        <translation>Back to login</translation>
    </message>
    <message>
        <source>tr_bottom_left</source>
        <translation>Bottom left</translation>
    </message>
    <message>
        <source>tr_bottom_right</source>
        <translation>Bottom right</translation>
    </message>
    <message>
        <source>tr_blur</source>
        <translation>Blur</translation>
    </message>
    <message>
        <source>tr_cancel</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>tr_clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>tr_show_in_folder</source>
        <translation>Show in folder</translation>
    </message>
    <message>
        <source>tr_close</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>tr_close_menu</source>
        <translation>Close menu</translation>
    </message>
    <message>
        <source>tr_collapse</source>
        <translation>Collapse</translation>
    </message>
    <message>
        <source>tr_content</source>
        <translation>Shared content</translation>
    </message>
    <message>
        <source>tr_continue</source>
        <translation>Continue</translation>
    </message>
    <message>
        <source>tr_copy</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>tr_cut</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>tr_default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>tr_delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>tr_disallow_camera</source>
        <translation>Turn off camera</translation>
    </message>
    <message>
        <source>tr_disallow_microphone</source>
        <translation>Turn off microphone</translation>
    </message>
    <message>
        <source>tr_edit_profile</source>
        <translation>Edit profile</translation>
    </message>
    <message>
        <source>tr_email</source>
        <translation>Email</translation>
    </message>
    <message>
        <source>tr_expand</source>
        <translation>Expand</translation>
    </message>
    <message>
        <source>tr_favorite_rooms</source>
        <translation>Favorite rooms</translation>
    </message>
    <message>
        <source>tr_folder</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>tr_forgot_password</source>
        <translation>Forgot password?</translation>
    </message>
    <message>
        <source>tr_go_back</source>
        <translation>Go back</translation>
    </message>
    <message>
        <source>tr_grid_layout</source>
        <translation>Grid layout</translation>
    </message>
    <message>
        <source>tr_groups</source>
        <translation>Groups</translation>
    </message>
    <message>
        <source>tr_help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>tr_hide_advanced_settings</source>
        <translation>Close advanced settings</translation>
    </message>
    <message>
        <source>tr_interpreter</source>
        <translation>Interpreter</translation>
    </message>
    <message>
        <source>tr_join</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>tr_join_room</source>
        <translation>Join room</translation>
    </message>
    <message>
        <source>tr_join_with_inivitation</source>
        <translation>Join a Meeting</translation>
    </message>
    <message>
        <source>tr_large</source>
        <translation>Large</translation>
    </message>
    <message>
        <source>tr_layout</source>
        <translation>Layout</translation>
    </message>
    <message>
        <source>tr_leave_room</source>
        <translation>Leave room</translation>
    </message>
    <message>
        <source>tr_list_layout</source>
        <translation>List layout</translation>
    </message>
    <message>
        <source>tr_locked</source>
        <translation>Locked</translation>
    </message>
    <message>
        <source>tr_login_with_corvane_account</source>
        <translation>Log in with a Corvane account</translation>
    </message>
    <message>
        <source>tr_logout</source>
        <translation>Logout</translation>
    </message>
    <message>
        <source>tr_lower_hand</source>
        <translation>Lower hand</translation>
    </message>
    <message>
        <source>tr_mark_as_vip</source>
        <translation>Mark as VIP</translation>
    </message>
    <message>
        <source>tr_manage_room</source>
        <translation>Manage room</translation>
    </message>
    <message>
        <source>tr_maximize</source>
        <translation>Maximize</translation>
    </message>
    <message>
        <source>tr_medium</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>tr_meeting_options</source>
        <translation>Meeting options</translation>
    </message>
    <message>
        <source>tr_meetings</source>
        <translation>Meetings</translation>
    </message>
    <message>
        <source>tr_minimize</source>
        <translation>Minimize</translation>
    </message>
    <message>
        <source>tr_more_options</source>
        <translation>More options</translation>
    </message>
    <message>
        <source>tr_need_help</source>
        <translation>Do you need help?</translation>
    </message>
    <message>
        <source>tr_new_meeting</source>
        <translation>New meeting</translation>
    </message>
    <message>
        <source>tr_new_room</source>
        <translation>New room</translation>
    </message>
    <message>
        <source>tr_no</source>
        <translation>No, thanks</translation>
    </message>
    <message>
        <source>tr_no_upcoming_meetings</source>
        <translation>No upcoming meetings</translation>
    </message>
    <message>
        <source>tr_none</source>
        <translation>None</translation>
    </message>
    <message>
        <source>tr_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_not_now</source>
        <translation>Not now</translation>
    </message>
    <message>
        <source>tr_open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>tr_open_menu</source>
        <translation>Open menu</translation>
    </message>
    <message>
        <source>tr_open_sidebar</source>
        <translation>Open sidebar</translation>
    </message>
    <message>
        <source>tr_open_room_management</source>
        <translation>Open room management</translation>
    </message>
    <message>
        <source>tr_open_support_center</source>
        <translation>&lt;u&gt;Open support center&lt;/u&gt;</translation>
    </message>
    <message>
        <source>tr_page_left</source>
        <translation>Page left</translation>
    </message>
    <message>
        <source>tr_page_next</source>
        <translation>Go to next page</translation>
    </message>
    <message>
        <source>tr_page_of</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>tr_page_prev</source>
        <translation>Go to previous page</translation>
    </message>
    <message>
        <source>tr_page_right</source>
        <translation>Page right</translation>
    </message>
    <message>
        <source>tr_participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>tr_participants_in_room</source>
        <translation>Room</translation>
    </message>
    <message>
        <source>tr_participants_in_waiting_room</source>
        <translation>Waiting room</translation>
    </message>
    <message>
        <source>tr_passcode</source>
        <translation>Enter room passcode</translation>
    </message>
    <message>
        <source>tr_password</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>tr_paste</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>tr_playing</source>
        <translation>Playing</translation>
    </message>
    <message>
        <source>tr_position</source>
        <translation>PiP position</translation>
    </message>
    <message>
        <source>tr_raise_hand</source>
        <translation>Raise hand</translation>
    </message>
    <message>
        <source>tr_recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>tr_reduced</source>
        <translation>Reduced</translation>
    </message>
    <message>
        <source>tr_remove_mark_as_vip</source>
        <translation>Remove VIP marker</translation>
    </message>
    <message>
        <source>tr_remind_me_later</source>
        <translation>Remind me later</translation>
    </message>
    <message>
        <source>tr_remove</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>tr_remove_from_favorites</source>
        <translation>Remove room from favorites</translation>
    </message>
    <message>
        <source>tr_retry</source>
        <translation>Try again</translation>
    </message>
    <message>
        <source>tr_rooms</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>tr_run_network_check</source>
        <translation>Run network check</translation>
    </message>
    <message>
        <source>tr_search</source>
        <translation>Search</translation>
    </message>
    <message>
        <source>tr_select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>tr_select_all</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>tr_select_audio_device_linked</source>
        <translation>Select headset</translation>
    </message>
    <message>
        <source>tr_select_audio_device_microphone</source>
        <translation>Select a microphone</translation>
    </message>
    <message>
        <source>tr_select_audio_device_speaker</source>
        <translation>Select a speaker</translation>
    </message>
    <message>
        <source>tr_select_label_microphone</source>
        <translation>Microphone (%1)</translation>
    </message>
    <message>
        <source>tr_select_label_speaker</source>
        <translation>Speaker (%1)</translation>
    </message>
    <message>
        <source>tr_select_shared_content</source>
        <translation>Select shared content</translation>
    </message>
    <message>
        <source>tr_selected</source>
        <translation>Selected</translation>
    </message>
    <message>
        <source>tr_send</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>tr_send_message</source>
        <translation>Send message</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_share</source>
        <translation>Share</translation>
    </message>
    <message>
        <source>tr_show_advanced_settings</source>
        <translation>Open advanced settings</translation>
    </message>
    <message>
        <source>tr_show_less</source>
        <translation>Show less</translation>
    </message>
    <message>
        <source>tr_show_more</source>
        <translation>Show more</translation>
    </message>
    <message>
        <source>tr_show_transcription</source>
        <translation>Show transcription</translation>
    </message>
    <message>
        <source>tr_sidebar_close</source>
        <translation>Close side panel</translation>
    </message>
    <message>
        <source>tr_sidebar_open</source>
        <translation>Open side panel</translation>
    </message>
    <message>
        <source>tr_sign_in</source>
        <translation>Sign in</translation>
    </message>
    <message>
        <source>tr_sign_in_with_account</source>
        <translation>Sign in with Corvane account</translation>
    </message>
    <message>
        <source>tr_sort_alphabetical</source>
        <translation>Sort by name</translation>
    </message>
    <message>
        <source>tr_sort_arrival_time</source>
        <translation>Sort by arrival time</translation>
    </message>
    <message>
        <source>tr_sorting</source>
        <translation>Sorting</translation>
    </message>
    <message>
        <source>tr_size</source>
        <translation>PiP size</translation>
    </message>
    <message>
        <source>tr_small</source>
        <translation>Small</translation>
    </message>
    <message>
        <source>tr_speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>tr_switch_camera</source>
        <translation>Switch camera</translation>
    </message>
    <message>
        <source>tr_switch_device</source>
        <translation>Use device</translation>
    </message>
    <message>
        <source>tr_test_mic</source>
        <translation>Test mic</translation>
    </message>
    <message>
        <source>tr_top_left</source>
        <translation>Top left</translation>
    </message>
    <message>
        <source>tr_top_right</source>
        <translation>Top right</translation>
    </message>
    <message>
        <source>tr_tree_layout</source>
        <translation>Tree layout</translation>
    </message>
    <message>
        <source>tr_turn_off</source>
        <translation>Turn off</translation>
    </message>
    <message>
        <source>tr_turn_on</source>
        <translation>Turn on</translation>
    </message>
    <message>
        <source>tr_understood</source>
        <translation>Understood</translation>
    </message>
    <message>
        <source>tr_vad_wizard</source>
        <translation>Optimization wizard</translation>
    </message>
    <message>
        <source>tr_vad_wizard_run</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>tr_visit_authentication_provider</source>
        <translation>Visit authentication provider</translation>
    </message>
    <message>
        <source>tr_volume</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>tr_more</source>
        <translation>More</translation>
    </message>
    <message>
        <source>tr_dismiss</source>
        <translation>Dismiss</translation>
    </message>
    <message>
        <source>tr_go_back_to_root</source>
        <translation>Jump to root directory</translation>
    </message>
    <message>
        <source>tr_reply</source>
        <translation>Reply</translation>
    </message>
    <message>
        <source>tr_contact_support</source>
        <translation>Contact support</translation>
    </message>
    <message>
        <source>tr_get_new_version</source>
        <translation>Download latest version</translation>
    </message>
    <message>
        <source>tr_got_it</source>
        <translation>Got it</translation>
    </message>
    <message>
        <source>tr_install_update</source>
        <translation>Install update</translation>
    </message>
    <message>
        <source>tr_skip_update</source>
        <translation>Skip update</translation>
    </message>
    <message>
        <source>tr_visit_support_center</source>
        <translation>Visit support center</translation>
    </message>
    <message>
        <source>tr_change_font_size</source>
        <translation>Change font size</translation>
    </message>
    <message>
        <source>tr_copy_to_clipboard</source>
        <translation>Copy to clipboard</translation>
    </message>
    <message>
        <source>tr_hide_self_user_text</source>
        <translation>Hide your own text</translation>
    </message>
    <message>
        <source>tr_show_self_user_text</source>
        <translation>Show your own text</translation>
    </message>
    <message>
        <source>tr_start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>tr_start_sharing</source>
        <translation>Start sharing</translation>
    </message>
    <message>
        <source>tr_microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>tr_camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>tr_media_share</source>
        <translation>Share content</translation>
    </message>
    <message>
        <source>tr_lower_hand_and_reactions</source>
        <translation>Lower hand &amp; reactions</translation>
    </message>
    <message>
        <source>tr_raise_hand_and_reactions</source>
        <translation>Raise hand &amp; reactions</translation>
    </message>
    <message>
        <source>tr_coffee_break</source>
        <translation>Take a break</translation>
    </message>
    <message>
        <source>tr_switch_cameras</source>
        <translation>Switch cameras</translation>
    </message>
    <message>
        <source>tr_sidebar_participants_list</source>
        <translation>Participant list</translation>
    </message>
    <message>
        <source>tr_sidebar_group_chat</source>
        <translation>Group chat</translation>
    </message>
    <message>
        <source>tr_sidebar_transcription</source>
        <translation>Live transcription</translation>
    </message>
    <message>
        <source>tr_sidebar_file_share</source>
        <translation>File sharing</translation>
    </message>
    <message>
        <source>tr_sidebar_toolbox</source>
        <translation>Toolbox</translation>
    </message>
    <message>
        <source>tr_sidebar_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_sidebar_roomlist</source>
        <translation>Room list</translation>
    </message>
    <message>
        <source>tr_sidebar_secondary_menu</source>
        <translation>Secondary menu</translation>
    </message>
    <message>
        <source>tr_show_mini_window</source>
        <translation>Switch to floating mini window</translation>
    </message>
    <message>
        <source>tr_speaker_mute</source>
        <translation>Mute audio output</translation>
    </message>
    <message>
        <source>tr_speaker_unmute</source>
        <translation>Unmute audio output</translation>
    </message>
    <message>
        <source>tr_update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>tr_save</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>tr_edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>tr_abort</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>tr_apply_anyway</source>
        <translation>Apply anyway</translation>
    </message>
    <message>
        <source>tr_connect</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>tr_connected</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>tr_host</source>
        <translation>Host</translation>
    </message>
    <message>
        <source>tr_muted</source>
        <translation>(muted)</translation>
    </message>
    <message>
        <source>tr_port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>tr_restart</source>
        <translation>Restart</translation>
    </message>
    <message>
        <source>tr_revert_changes</source>
        <translation>Revert changes</translation>
    </message>
    <message>
        <source>tr_submit</source>
        <translation>Submit</translation>
    </message>
    <message>
        <source>tr_username</source>
        <translation>Username</translation>
    </message>
    <message>
        <source>tr_authorize</source>
        <translation>Authorize</translation>
    </message>
    <message>
        <source>tr_tool_manager</source>
        <translation>Tool manager</translation>
    </message>
    <message>
        <source>tr_stage_layout</source>
        <translation>View</translation>
    </message>
    <message>
        <source>tr_participants_per_view</source>
        <translation>Participants per screen</translation>
    </message>
    <message>
        <source>tr_stage_layout_gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>tr_stage_layout_speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>%1 Participants</translation>
    </message>
    <message>
        <source>tr_host_tools</source>
        <translation>Host tools</translation>
    </message>
    <message>
        <source>tr_switch_to_gallery_view</source>
        <translation>Switch to gallery view</translation>
    </message>
    <message>
        <source>tr_switch_to_speaker_view</source>
        <translation>Switch to speaker view</translation>
    </message>
    <message>
        <source>tr_show_shared_content</source>
        <translation>Shared content</translation>
    </message>
    <message>
        <source>tr_hide_shared_content</source>
        <translation>Hide shared content</translation>
    </message>
    <message>
        <source>tr_hide_mini_window</source>
        <translation>Show main window</translation>
    </message>
</context>
<context>
    <name>device</name>
    <message>
        <source>tr_application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>tr_audio_devices</source>
        <translation>Microphone and speaker</translation>
    </message>
    <message>
        <source>tr_camera</source>
        <translation>Camera</translation>
    </message>
    <message>
        <source>tr_camera_disabled</source>
        <translation>Camera is turned off</translation>
    </message>
    <message>
        <source>tr_camera_effects</source>
        <translation>Camera effects</translation>
    </message>
    <message>
        <source>tr_communication_device</source>
        <translation>Communication device</translation>
    </message>
    <message>
        <source>tr_communication_device_auto_connect</source>
        <translation>Auto connect Bluetooth headset</translation>
    </message>
    <message>
        <source>tr_custom_setup</source>
        <translation>Custom setup</translation>
    </message>
    <message>
        <source>tr_default_audio_device_name</source>
        <translation>Same as system</translation>
    </message>
    <message>
        <source>tr_echo_cancellation</source>
        <translation>Echo cancellation</translation>
    </message>
    <message>
        <source>tr_help_voice_activation_level_hint_distance</source>
        <translation>For optimal audio quality, we recommend maintaining a constant distance to the microphone.</translation>
    </message>
    <message>
        <source>tr_help_voice_activation_level_hint_nc</source>
        <translation>Please note that activating noise cancellation is usually more effective than manual adjustments.</translation>
    </message>
    <message>
        <source>tr_linked_audio_device</source>
        <translation>Headset</translation>
    </message>
    <message>
        <source>tr_microphone</source>
        <translation>Microphone</translation>
    </message>
    <message>
        <source>tr_microphone_activation_failed</source>
        <translation>Your microphone cannot be activated.</translation>
    </message>
    <message>
        <source>tr_no_audio_device</source>
        <translation>No audio devices found</translation>
    </message>
    <message>
        <source>tr_no_audio_devices_attached</source>
        <translation>No audio devices connected</translation>
    </message>
    <message>
        <source>tr_no_camera</source>
        <translation>No camera connected</translation>
    </message>
    <message>
        <source>tr_no_camera_available</source>
        <translation>No camera connected</translation>
    </message>
    <message>
        <source>tr_no_headset_selected</source>
        <translation>No headset selected</translation>
    </message>
    <message>
        <source>tr_no_microphone</source>
        <translation>No microphone available</translation>
    </message>
    <message>
        <source>tr_no_microphone_attached</source>
        <translation>No microphone connected</translation>
    </message>
    <message>
        <source>tr_no_microphone_available</source>
        <translation>No microphone connected</translation>
    </message>
    <message>
        <source>tr_no_speaker</source>
        <translation>No speaker available</translation>
    </message>
    <message>
        <source>tr_no_speaker_attached</source>
        <translation>No speaker connected</translation>
    </message>
    <message>
        <source>tr_no_speaker_available</source>
        <translation>No speakers connected</translation>
    </message>
    <message>
        <source>tr_noise_cancellation</source>
        <translation>Noise cancellation</translation>
    </message>
    <message>
        <source>tr_play_test_sound</source>
        <translation>Test speaker</translation>
    </message>
    <message>
        <source>tr_plug_in_camera</source>
        <translation>Plug in a camera</translation>
    </message>
    <message>
        <source>tr_plug_in_microphone</source>
        <translation>Plug in a microphone</translation>
    </message>
    <message>
        <source>tr_plug_in_speaker</source>
        <translation>Plug in a speaker</translation>
    </message>
    <message>
        <source>tr_second_camera</source>
        <translation>Second camera</translation>
    </message>
    <message>
        <source>tr_speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_speaker_activation_failed</source>
        <translation>Your speaker cannot be activated.</translation>
    </message>
    <message>
        <source>tr_speaker_muted</source>
        <translation>Speaker muted</translation>
    </message>
    <message>
        <source>tr_speaker_volume</source>
        <translation>Speaker volume</translation>
    </message>
    <message>
        <source>tr_stop_test_sound</source>
        <translation>Stop test tone</translation>
    </message>
    <message>
        <source>tr_type_BLUETOOTH</source>
        <translation>Bluetooth</translation>
    </message>
    <message>
        <source>tr_type_EARPIECE</source>
        <translation>Earpiece</translation>
    </message>
    <message>
        <source>tr_type_SPEAKER</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_type_UNKNOWN</source>
        <translation>Unknown device</translation>
    </message>
    <message>
        <source>tr_type_USB_DEVICE</source>
        <translation>USB device</translation>
    </message>
    <message>
        <source>tr_type_USB_HEADSET</source>
        <translation>USB headset</translation>
    </message>
    <message>
        <source>tr_type_WIRED_HEADSET</source>
        <translation>Wired headset</translation>
    </message>
    <message>
        <source>tr_voice_activation_level</source>
        <translation>Microphone activation</translation>
    </message>
    <message>
        <source>tr_help_voice_activation_level_description_1</source>
        <translation>Make sure that the indicator bar turns blue and moves to the right, beyond the knob, when you speak. When you are not speaking, it should be orange or invisible.</translation>
    </message>
    <message>
        <source>tr_microphone_optimization</source>
        <translation>Microphone optimization</translation>
    </message>
    <message>
        <source>tr_microphone_optimization_description</source>
        <translation>Manual adjustment</translation>
    </message>
</context>
<context>
    <name>dialog</name>
    <message>
        <source>tr_allow_camera</source>
        <translation>Allow camera</translation>
    </message>
    <message>
        <source>tr_allow_chat</source>
        <translation>Allow chat</translation>
    </message>
    <message>
        <source>tr_allow_file_upload</source>
        <translation>Allow file upload</translation>
    </message>
    <message>
        <source>tr_allow_microphone</source>
        <translation>Allow microphone</translation>
    </message>
    <message>
        <source>tr_allow_screensharing</source>
        <translation>Allow screen sharing</translation>
    </message>
    <message>
        <source>tr_camera_off</source>
        <translation>Camera off</translation>
    </message>
    <message>
        <source>tr_camera_off_description</source>
        <translation>You are not seen
You also can't see any participants</translation>
    </message>
    <message>
        <source>tr_camera_on</source>
        <translation>Camera on</translation>
    </message>
    <message>
        <source>tr_camera_on_description</source>
        <translation>Everyone can see you
You can see everyone too</translation>
    </message>
    <message>
        <source>tr_camera_to_vip</source>
        <translation>Camera to VIP only</translation>
    </message>
    <message>
        <source>tr_camera_to_vip_description</source>
        <translation>All VIPs can see you
You can see all VIPs</translation>
    </message>
    <message>
        <source>tr_company_general_settings</source>
        <translation>Company settings</translation>
    </message>
    <message>
        <source>tr_company_general_settings_title</source>
        <translation>Company settings&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>tr_company_management</source>
        <translation>Company management</translation>
    </message>
    <message>
        <source>tr_copy_attendance_list</source>
        <translation>Copy attendance list</translation>
    </message>
    <message>
        <source>tr_group_context_dialog</source>
        <translation>Group options</translation>
    </message>
    <message>
        <source>tr_manage_group_links</source>
        <translation>Manage group links</translation>
    </message>
    <message>
        <source>tr_manage_guest_links</source>
        <translation>Manage guest links</translation>
    </message>
    <message>
        <source>tr_manage_room</source>
        <translation>Manage room</translation>
    </message>
    <message>
        <source>tr_configure_ptt</source>
        <translation>Configure Push-to-Talk</translation>
    </message>
    <message>
        <source>tr_join_this_group</source>
        <translation>Join this group</translation>
    </message>
    <message>
        <source>tr_keep_microphone_off</source>
        <translation>Keep my microphone off</translation>
    </message>
    <message>
        <source>tr_leave_room</source>
        <translation>Leave room</translation>
    </message>
    <message>
        <source>tr_leave_room_description</source>
        <translation>The connection to the meeting room will be terminated when you leave the room.</translation>
    </message>
    <message>
        <source>tr_leave_room_title</source>
        <translation>Leave room?</translation>
    </message>
    <message>
        <source>tr_locally_mute</source>
        <translation>Mute for me</translation>
    </message>
    <message>
        <source>tr_mark_as_vip</source>
        <translation>Mark as VIP</translation>
    </message>
    <message>
        <source>tr_media_share_multiscreen_title</source>
        <translation>Screen %1</translation>
    </message>
    <message>
        <source>tr_media_share_region_title</source>
        <translation>Screen region</translation>
    </message>
    <message>
        <source>tr_media_share_screen_title</source>
        <translation>Screen</translation>
    </message>
    <message>
        <source>tr_pop_in</source>
        <translation>Pop in</translation>
    </message>
    <message>
        <source>tr_pop_out</source>
        <translation>Pop out</translation>
    </message>
    <message>
        <source>tr_recording_consent_checkbox</source>
        <translation>I acknowledge my responsibility for recording consent</translation>
    </message>
    <message>
        <source>tr_recording_consent_info_description</source>
        <translation>Before you record or stream a meeting, you must obtain the consent of everyone whose voice, picture or shared content will be recorded, as the law of your country and of the participants' countries requires. You alone are responsible for obtaining and documenting this consent and for storing, sharing and deleting the recording lawfully.</translation>
    </message>
    <message>
        <source>tr_recording_consent_info_title</source>
        <translation>Recording Legal Notice</translation>
    </message>
    <message>
        <source>tr_remove_from_room</source>
        <translation>Remove from this room</translation>
    </message>
    <message>
        <source>tr_remove_user_description</source>
        <translation>%1 will not be able to rejoin this room.</translation>
    </message>
    <message>
        <source>tr_remove_user_title</source>
        <translation>Remove &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>tr_set_as_active_interpreter</source>
        <translation>Listen to this interpreter</translation>
    </message>
    <message>
        <source>tr_share_application</source>
        <translation>Share application</translation>
    </message>
    <message>
        <source>tr_share_application_description</source>
        <translation>Select an application that you want to share</translation>
    </message>
    <message>
        <source>tr_share_screen</source>
        <translation>Share screen</translation>
    </message>
    <message>
        <source>tr_share_screen_description</source>
        <translation>Select a screen that you want to share</translation>
    </message>
    <message>
        <source>tr_share_second_camera</source>
        <translation>Share second camera</translation>
    </message>
    <message>
        <source>tr_share_second_camera_description</source>
        <translation>Select a camera that you want to share as a presentation</translation>
    </message>
    <message>
        <source>tr_show_room_details</source>
        <translation>Show room details</translation>
    </message>
    <message>
        <source>tr_title_context_menu_subroom</source>
        <translation>Context menu of breakout group %1</translation>
    </message>
    <message>
        <source>tr_title_context_menu_user</source>
        <translation>Context menu of participant %1</translation>
    </message>
    <message>
        <source>tr_turn_microphone_on</source>
        <translation>Turn on my microphone</translation>
    </message>
    <message>
        <source>tr_user_context_dialog</source>
        <translation>User permissions</translation>
    </message>
    <message>
        <source>tr_file_share_delete_files_partial_description</source>
        <translation>Not all selected files can be deleted. Only %1 of %2 files will be deleted.</translation>
    </message>
    <message>
        <source>tr_file_share_delete_file_title</source>
        <translation>Delete file?</translation>
    </message>
    <message>
        <source>tr_file_share_delete_file_description</source>
        <translation>Are you sure you want to delete this file?</translation>
    </message>
    <message>
        <source>tr_file_share_delete_files_title</source>
        <translation>Delete %1 files?</translation>
    </message>
    <message>
        <source>tr_file_share_delete_files_description</source>
        <translation>Are you sure you want to delete these files?</translation>
    </message>
    <message>
        <source>tr_fullscreen_share_sensitive_info_title</source>
        <translation>Full-screen sharing</translation>
    </message>
    <message>
        <source>tr_fullscreen_share_sensitive_info_description</source>
        <translation>Make sure you don't share any sensitive data.</translation>
    </message>
</context>
<context>
    <name>directmessage</name>
    <message>
        <source>tr_message_not_sent</source>
        <translation>The message could not be sent. Please try again.</translation>
    </message>
    <message>
        <source>tr_reply_to</source>
        <translation>Reply to %1</translation>
    </message>
    <message>
        <source>tr_send_message_to_user</source>
        <translation>Write short message</translation>
    </message>
    <message>
        <source>tr_send_reply</source>
        <translation>Send reply</translation>
    </message>
    <message>
        <source>tr_short_message_to_all_groups</source>
        <translation>Short message to &lt;b&gt;all groups&lt;/b&gt;</translation>
    </message>
    <message>
        <source>tr_short_message_to_group_compose_title</source>
        <translation>Short message to %1</translation>
    </message>
    <message>
        <source>tr_short_message_to_room_compose_title</source>
        <translation>Short message to &lt;b&gt;all groups&lt;/b&gt;</translation>
    </message>
    <message>
        <source>tr_short_message_to_this_group</source>
        <translation>Short message to this group</translation>
    </message>
    <message>
        <source>tr_short_message_to_user_compose_title</source>
        <translation>Short message to&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>tr_type_message</source>
        <translation>Write short message</translation>
    </message>
    <message>
        <source>tr_type_message_to</source>
        <translation>Write short message to %1</translation>
    </message>
    <message>
        <source>tr_your_message_was_sent</source>
        <translation>Your message was sent</translation>
    </message>
    <message>
        <source>tr_your_reply_was_sent</source>
        <translation>Your reply was sent</translation>
    </message>
    <message>
        <source>tr_message_preview_from_user_to_group</source>
        <translation>%1 to your group</translation>
    </message>
    <message>
        <source>tr_message_preview_from_user_to_room</source>
        <translation>%1 to all groups</translation>
    </message>
</context>
<context>
    <name>entry</name>
    <message>
        <source>tr_back_to_signin</source>
        <translation>Back to sign in</translation>
    </message>
    <message>
        <source>tr_guest_join_info_instruction</source>
        <translation>&lt;b&gt;Click on your invitation link now if you want to join the meeting.&lt;/b&gt;&lt;br&gt;You do not need your own account.</translation>
    </message>
    <message>
        <source>tr_guest_join_info_title</source>
        <translation>Join meeting</translation>
    </message>
    <message>
        <source>tr_login_error_provide_credentials</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – please provide your email and password.</translation>
    </message>
    <message>
        <source>tr_login_error_refresh_token_expired</source>
        <translation>Your session has expired. Please log in.</translation>
    </message>
    <message>
        <source>tr_login_error_timeout</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – please check your internet connection or &lt;a href=&quot;network-check&quot;&gt;run a network check&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>tr_login_error_timeout_no_network_check</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – please check your internet connection.</translation>
    </message>
    <message>
        <source>tr_login_error_unkown_error</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – an unknown error occurred! Please try again or &lt;a href=&quot;network-check&quot;&gt;run a network check&lt;/a&gt;.</translation>
    </message>
    <message>
        <source>tr_login_error_unkown_error_no_network_check</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – an unknown error occurred! Please try again.</translation>
    </message>
    <message>
        <source>tr_login_error_wrong_credentials</source>
        <translation>&lt;b&gt;Login failed&lt;/b&gt; – please check your email and password.</translation>
    </message>
    <message>
        <source>tr_login_form_recovery_code_description</source>
        <translation>Unable to access your authentication app?
Use one of your recovery codes instead.</translation>
    </message>
    <message>
        <source>tr_login_form_totp_description</source>
        <translation>Please enter the 6-digit code that appears in your authentication app.</translation>
    </message>
    <message>
        <source>tr_login_form_totp_title</source>
        <translation>Two-factor authentication</translation>
    </message>
    <message>
        <source>tr_quick_setup_headline</source>
        <translation>You're about to join</translation>
    </message>
    <message>
        <source>tr_recovery_code_error_empty</source>
        <translation>Please enter your recovery code.</translation>
    </message>
    <message>
        <source>tr_totp_error_empty_input</source>
        <translation>Please enter your verification code.</translation>
    </message>
    <message>
        <source>tr_totp_error_expired_session_description</source>
        <translation>Your sign-in took too long. Please sign in again.</translation>
    </message>
    <message>
        <source>tr_totp_error_expired_session_title</source>
        <translation>Authentication has failed</translation>
    </message>
    <message>
        <source>tr_totp_error_input_characters_missing</source>
        <translation>Your verification code must be 6 digits.</translation>
    </message>
    <message>
        <source>tr_use_authentication_app</source>
        <translation>Use authentication app</translation>
    </message>
    <message>
        <source>tr_use_recovery_code</source>
        <translation>Use recovery code</translation>
    </message>
    <message>
        <source>tr_verification_error_provide_valid_code</source>
        <translation>The code entered is invalid. Please try again.</translation>
    </message>
    <message>
        <source>tr_verification_error_timeout</source>
        <translation>It looks like you are offline. Please check your network  and try again.</translation>
    </message>
    <message>
        <source>tr_verification_error_unknown</source>
        <translation>An unknown error occurred during verification. Please try again.</translation>
    </message>
    <message>
        <source>tr_verify_code</source>
        <translation>Verify code</translation>
    </message>
    <message>
        <source>tr_downloading_new_version</source>
        <translation>Downloading new version</translation>
    </message>
    <message>
        <source>tr_new_version_available</source>
        <translation>A new update is available</translation>
    </message>
    <message>
        <source>tr_totp_placeholder</source>
        <translation>Verification code</translation>
    </message>
    <message>
        <source>tr_recovery_code_placeholder</source>
        <translation>Your recovery code</translation>
    </message>
</context>
<context>
    <name>feedback</name>
    <message>
        <source>tr_bad</source>
        <translation>Poor</translation>
    </message>
    <message>
        <source>tr_excellent</source>
        <translation>Excellent</translation>
    </message>
    <message>
        <source>tr_fair</source>
        <translation>Fair</translation>
    </message>
    <message>
        <source>tr_good</source>
        <translation>Good</translation>
    </message>
    <message>
        <source>tr_very_bad</source>
        <translation>Very Poor</translation>
    </message>
</context>
<context>
    <name>file_share</name>
    <message>
        <source>tr_file_deletion_failed</source>
        <translation>File deletion failed</translation>
    </message>
    <message>
        <source>tr_file_deletion_failed_description</source>
        <translation>The file could not be deleted. Please try again later.</translation>
    </message>
    <message>
        <source>tr_file_type_document</source>
        <translation>Documents</translation>
    </message>
    <message>
        <source>tr_file_type_pdf</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>tr_file_type_presentation</source>
        <translation>Presentations</translation>
    </message>
    <message>
        <source>tr_file_type_video</source>
        <translation>Videos</translation>
    </message>
    <message>
        <source>tr_file_type_audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>tr_file_type_image</source>
        <translation>Images</translation>
    </message>
    <message>
        <source>tr_file_type_archive</source>
        <translation>Archives</translation>
    </message>
    <message>
        <source>tr_file_type_spreadsheet</source>
        <translation>Spreadsheets</translation>
    </message>
    <message>
        <source>tr_file_type_source_code</source>
        <translation>Source Code</translation>
    </message>
    <message>
        <source>tr_file_type_log_file</source>
        <translation>Log Files</translation>
    </message>
    <message>
        <source>tr_file_type_executable</source>
        <translation>Executables</translation>
    </message>
    <message>
        <source>tr_file_type_unknown</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>tr_file_share_drop_file_here</source>
        <translation>Drop files here</translation>
    </message>
    <message>
        <source>tr_file_share_context_menu_share_with_lobby</source>
        <translation>Pin to lobby</translation>
    </message>
    <message>
        <source>tr_file_share_context_menu_visibility</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>tr_file_share_context_menu_delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>tr_file_share_context_menu_report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>tr_file_share_access_level_downloadable_short</source>
        <translation>Downloadable</translation>
    </message>
    <message>
        <source>tr_file_share_access_level_visible_short</source>
        <translation>Listed</translation>
    </message>
    <message>
        <source>tr_file_share_access_level_hidden_short</source>
        <translation>Hidden</translation>
    </message>
    <message>
        <source>tr_file_share_report_inappropriate</source>
        <translation>Inappropriate content</translation>
    </message>
    <message>
        <source>tr_file_share_report_copyright</source>
        <translation>Copyright infringement</translation>
    </message>
    <message>
        <source>tr_file_share_report_malware</source>
        <translation>Malicious file</translation>
    </message>
    <message>
        <source>tr_file_share_report_harassment</source>
        <translation>Harassment or threats</translation>
    </message>
    <message>
        <source>tr_file_share_report_other</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>tr_file_share_report_dialog_title</source>
        <translation>Report file</translation>
    </message>
    <message>
        <source>tr_file_share_report_copy</source>
        <translation>Copy report</translation>
    </message>
    <message>
        <source>tr_file_share_report_open_email</source>
        <translation>Open email client</translation>
    </message>
    <message>
        <source>tr_file_share_report_contact_form</source>
        <translation>Contact form</translation>
    </message>
    <message>
        <source>tr_file_share_sort_header</source>
        <translation>Sort</translation>
    </message>
    <message>
        <source>tr_file_share_sort_by_date</source>
        <translation>By date</translation>
    </message>
    <message>
        <source>tr_file_share_sort_by_name</source>
        <translation>By name</translation>
    </message>
    <message>
        <source>tr_file_share_sort_by_size</source>
        <translation>By size</translation>
    </message>
    <message>
        <source>tr_file_share_group_header</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>tr_file_share_group_by_uploader</source>
        <translation>By uploader</translation>
    </message>
    <message>
        <source>tr_file_share_group_by_subroom</source>
        <translation>By group</translation>
    </message>
    <message>
        <source>tr_file_share_group_by_file_type</source>
        <translation>By file type</translation>
    </message>
    <message>
        <source>tr_file_share_filter_show_files_from</source>
        <translation>Show files from</translation>
    </message>
    <message>
        <source>tr_file_share_filter_current_group_only</source>
        <translation>Current group</translation>
    </message>
    <message>
        <source>tr_file_share_filter_all_groups</source>
        <translation>All groups</translation>
    </message>
    <message>
        <source>tr_file_share_upload_files</source>
        <translation>Files</translation>
    </message>
    <message>
        <source>tr_file_share_upload_photos</source>
        <translation>Photos</translation>
    </message>
    <message>
        <source>tr_shared_with_lobby_section_header</source>
        <translation>Pinned to lobby</translation>
    </message>
    <message>
        <source>tr_transfer_preparing</source>
        <translation>Preparing files…</translation>
    </message>
    <message numerus="yes">
        <source>tr_transfer_activity_count</source>
        <translation>
            <numerusform>%n file transfer</numerusform>
            <numerusform>%n file transfers</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_transfer_activity</source>
        <translation>File transfers</translation>
    </message>
    <message>
        <source>tr_clear_list</source>
        <translation>Clear all</translation>
    </message>
    <message>
        <source>tr_transfer_aborted</source>
        <translation>Canceled</translation>
    </message>
    <message>
        <source>tr_transfer_failed_insufficient_storage</source>
        <translation>Failed: Not enough storage space</translation>
    </message>
    <message>
        <source>tr_transfer_failed</source>
        <translation>Failed: please retry later</translation>
    </message>
    <message>
        <source>tr_transfer_queued</source>
        <translation>Queued</translation>
    </message>
    <message>
        <source>tr_transfer_processing</source>
        <translation>Processing...</translation>
    </message>
    <message>
        <source>tr_section_downloads</source>
        <translation>Downloads</translation>
    </message>
    <message>
        <source>tr_section_uploads</source>
        <translation>Uploads</translation>
    </message>
    <message>
        <source>tr_no_file_transfers_history</source>
        <translation>No transfers yet</translation>
    </message>
    <message>
        <source>tr_file_share_empty_title</source>
        <translation>File Sharing enabled</translation>
    </message>
    <message>
        <source>tr_file_share_empty_can_upload</source>
        <translation>Drag and drop files here to upload.</translation>
    </message>
    <message>
        <source>tr_file_share_empty_moderator_only</source>
        <translation>Only moderators with upload permission can upload files.</translation>
    </message>
    <message>
        <source>tr_file_share_all_moderator_files</source>
        <translation>Files from moderators</translation>
    </message>
    <message>
        <source>tr_file_share_all_participant_files</source>
        <translation>Files from participants</translation>
    </message>
    <message>
        <source>tr_file_share_search_files</source>
        <translation>Search files</translation>
    </message>
    <message>
        <source>tr_file_share_sort_and_group</source>
        <translation>Sort &amp; group</translation>
    </message>
    <message>
        <source>tr_file_share_search_placeholder</source>
        <translation>Search files...</translation>
    </message>
    <message numerus="yes">
        <source>tr_file_share_x_files_selected</source>
        <translation>
            <numerusform>%n file selected</numerusform>
            <numerusform>%n files selected</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_file_share_uploads_disabled_banner</source>
        <translation>Participant uploads are disabled</translation>
    </message>
    <message>
        <source>tr_file_share_moderator_options</source>
        <translation>Moderator options</translation>
    </message>
    <message>
        <source>tr_file_share_show_files_from_all_groups</source>
        <translation>Show me files from all groups</translation>
    </message>
    <message>
        <source>tr_file_share_allow_uploads_on</source>
        <translation>Allow uploads: On</translation>
    </message>
    <message>
        <source>tr_file_share_allow_uploads_off</source>
        <translation>Allow uploads: Off</translation>
    </message>
    <message numerus="yes">
        <source>tr_file_share_download_x_files</source>
        <translation>
            <numerusform>Download %n file</numerusform>
            <numerusform>Download %n files</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_file_share_upload</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>tr_file_share_download</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>tr_file_share_pinned_from_group</source>
        <translation>Pinned from %1</translation>
    </message>
    <message>
        <source>tr_file_share_pinned_to_lobby</source>
        <translation>Pinned to lobby</translation>
    </message>
    <message>
        <source>tr_upload_failed_storage_quota_exceeded</source>
        <translation>Storage quota exceeded</translation>
    </message>
    <message>
        <source>tr_upload_failed_file_limit_exceeded</source>
        <translation>File limit exceeded</translation>
    </message>
    <message>
        <source>tr_upload_failed_insufficient_device_storage</source>
        <translation>Not enough device storage</translation>
    </message>
    <message>
        <source>tr_upload_request_failed</source>
        <translation>Upload failed</translation>
    </message>
</context>
<context>
    <name>help</name>
    <message>
        <source>tr_vad_wizard_calibration_text_1</source>
        <translation>Early in the morning, I began my hike on a sunny mountain trail.</translation>
    </message>
    <message>
        <source>tr_vad_wizard_calibration_text_2</source>
        <translation>The clear sky offered a perfect view of the surrounding peaks.</translation>
    </message>
    <message>
        <source>tr_vad_wizard_hint_rerun</source>
        <translation>Rerun the optimization after adjusting your microphone.</translation>
    </message>
    <message>
        <source>tr_vad_wizard_read_out_aloud</source>
        <translation>&lt;b&gt;Please read in a normal volume:&lt;/b&gt;</translation>
    </message>
    <message>
        <source>tr_vad_wizard_result_adjustment_needed</source>
        <translation>&lt;b&gt;Optimization not possible&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;Step 1:&lt;/b&gt; Make sure to read aloud the provided sentence or speak a sentence of your choice.&lt;br&gt;&lt;br&gt;&lt;b&gt;Step 2:&lt;/b&gt; Examine and adjust the position of your microphone, or try using an alternative microphone for better results.&lt;br&gt;&lt;br&gt;&lt;b&gt;Step 3:&lt;/b&gt; Ensure the room is quiet to minimize background noise interference.</translation>
    </message>
    <message>
        <source>tr_vad_wizard_result_good</source>
        <translation>&lt;b&gt;Optimization complete 👍&lt;/b&gt;</translation>
    </message>
    <message>
        <source>tr_vad_wizard_result_low_snr</source>
        <translation>&lt;b&gt;Just a bit off&lt;/b&gt;&lt;br&gt;&lt;br&gt;&lt;b&gt;It seems like your microphone is a bit quiet&lt;/b&gt; or there is a &lt;b&gt;lot of noise in your room&lt;/b&gt;. Moving it a bit closer could improve clarity.</translation>
    </message>
    <message>
        <source>tr_corvane_in_detail</source>
        <translation>Corvane in detail</translation>
    </message>
    <message>
        <source>tr_corvane_in_detail_description</source>
        <translation>Everything about features and setting of the software.</translation>
    </message>
    <message>
        <source>tr_first_steps</source>
        <translation>First steps</translation>
    </message>
    <message>
        <source>tr_first_steps_description</source>
        <translation>Everything you need to know on how to participate in a meeting.</translation>
    </message>
    <message>
        <source>tr_knowledge_base</source>
        <translation>Knowledge base</translation>
    </message>
    <message>
        <source>tr_technical_support</source>
        <translation>Technical support</translation>
    </message>
    <message>
        <source>tr_technical_support_description</source>
        <translation>Corvane stores log files on your system which can help to identify problems during your meeting. Debug logs should only be activated if requested by the Corvane support.</translation>
    </message>
    <message>
        <source>tr_learn_more</source>
        <translation>Learn more</translation>
    </message>
    <message>
        <source>tr_restart_to_apply_graphics_settings</source>
        <translation>To apply the changes in the graphics settings, you need to restart Corvane!</translation>
    </message>
</context>
<context>
    <name>info</name>
    <message>
        <source>tr_degraded_experience_plug_in_microphone</source>
        <translation>Connect a microphone if you want to be able to speak in the conference room.</translation>
    </message>
    <message>
        <source>tr_degraded_experience_plug_in_speaker</source>
        <translation>Connect a speaker if you want to hear participants in the conference room.</translation>
    </message>
    <message>
        <source>tr_empty_stage_message</source>
        <translation>No one is online right now</translation>
    </message>
</context>
<context>
    <name>infomessage</name>
    <message>
        <source>tr_attendance_list_copied</source>
        <translation>The attendance list was copied to the clipboard.</translation>
    </message>
    <message>
        <source>tr_camera_access_denied_description</source>
        <translation>Click here to allow camera access.</translation>
    </message>
    <message>
        <source>tr_camera_access_denied_description_android</source>
        <translation>Allow Corvane to access the camera in the Android App Info. Then restart Corvane.</translation>
    </message>
    <message>
        <source>tr_camera_access_denied_description_linux</source>
        <translation>Make sure your user account may use the camera device.</translation>
    </message>
    <message>
        <source>tr_camera_access_denied_title</source>
        <translation>Corvane is not allowed to access your camera</translation>
    </message>
    <message>
        <source>tr_camera_error_description</source>
        <translation>Make sure that it is not used by any other application.</translation>
    </message>
    <message>
        <source>tr_camera_error_title</source>
        <translation>The camera isn't responding</translation>
    </message>
    <message>
        <source>tr_company_switch_failed</source>
        <translation>Failed to switch company</translation>
    </message>
    <message>
        <source>tr_create_meeting_error_description</source>
        <translation>Click here to try again.</translation>
    </message>
    <message>
        <source>tr_create_meeting_error_title</source>
        <translation>Something went wrong while creating your meeting</translation>
    </message>
    <message>
        <source>tr_downgraded_to_spectator_description</source>
        <translation>This room is full and does not allow for any more interactive participants.</translation>
    </message>
    <message>
        <source>tr_downgraded_to_spectator_title</source>
        <translation>You have been demoted to spectator</translation>
    </message>
    <message>
        <source>tr_gpu_drivers_missing_description</source>
        <translation>Your computer may not have a dedicated driver from the graphics card manufacturer installed, or the driver may be missing. This can lead to reduced performance and may cause Corvane to run with limited performance or not function correctly. Please install the latest driver from the manufacturer to ensure optimal performance.</translation>
    </message>
    <message>
        <source>tr_gpu_drivers_missing_title</source>
        <translation>Graphics Driver Notice</translation>
    </message>
    <message>
        <source>tr_group_chat_messages_copied</source>
        <translation>The history of the group chat has been copied to your clipboard</translation>
    </message>
    <message>
        <source>tr_hand_lowered</source>
        <translation>You lowered your hand</translation>
    </message>
    <message>
        <source>tr_hand_lowered_by_mod</source>
        <translation>A moderator lowered your hand</translation>
    </message>
    <message>
        <source>tr_hand_raised</source>
        <translation>You are raising your hand</translation>
    </message>
    <message>
        <source>tr_hands_raised_message</source>
        <translation>A participant has raised their hand</translation>
    </message>
    <message>
        <source>tr_message_copied</source>
        <translation>The selected message was copied to your clipboard</translation>
    </message>
    <message>
        <source>tr_microphone_access_denied_description_android_ios</source>
        <translation>Please grant access to your microphone in your app settings.</translation>
    </message>
    <message>
        <source>tr_microphone_access_denied_description_generic</source>
        <translation>Please grant access to your microphone in your system settings.</translation>
    </message>
    <message>
        <source>tr_microphone_access_denied_description_macos</source>
        <translation>Click here to grant access in your macOS privacy settings.</translation>
    </message>
    <message>
        <source>tr_microphone_access_denied_description_windows</source>
        <translation>Click here to grant access in your Windows microphone settings.</translation>
    </message>
    <message>
        <source>tr_microphone_access_denied_title</source>
        <translation>Allow Corvane to access your microphone</translation>
    </message>
    <message>
        <source>tr_microphone_error_description</source>
        <translation>Please select a different microphone in the microphone settings.</translation>
    </message>
    <message>
        <source>tr_microphone_error_title</source>
        <translation>There is a problem with turning on your microphone</translation>
    </message>
    <message>
        <source>tr_on_break_description</source>
        <translation>Click here to rejoin the meeting.</translation>
    </message>
    <message>
        <source>tr_on_break_title</source>
        <translation>You are currently on a break</translation>
    </message>
    <message>
        <source>tr_live_streaming_off</source>
        <translation>Live stream ended</translation>
    </message>
    <message>
        <source>tr_live_streaming_off_description</source>
        <translation>%1 ended the live stream.</translation>
    </message>
    <message>
        <source>tr_live_streaming_on</source>
        <translation>Live stream started</translation>
    </message>
    <message>
        <source>tr_live_streaming_on_description</source>
        <translation>%1 started a live stream.</translation>
    </message>
    <message>
        <source>tr_local_live_streaming_frame_process_error</source>
        <translation>Live stream ended due to an error. Please check network connection.</translation>
    </message>
    <message>
        <source>tr_local_live_streaming_initialization_error</source>
        <translation>Live stream could not be started. Please check network connection.</translation>
    </message>
    <message>
        <source>tr_local_live_streaming_permission_revoked</source>
        <translation>Streaming permission has been revoked by the administrator.</translation>
    </message>
    <message>
        <source>tr_local_live_streaming_unexpected_stop</source>
        <translation>The live stream was stopped due to low system performance.</translation>
    </message>
    <message>
        <source>tr_local_recording_frame_process_error</source>
        <translation>The recording was stopped due to an error.</translation>
    </message>
    <message>
        <source>tr_local_recording_initialization_error</source>
        <translation>The recording could not be started due to an error.</translation>
    </message>
    <message>
        <source>tr_local_recording_off</source>
        <translation>Recording ended</translation>
    </message>
    <message>
        <source>tr_local_recording_off_description</source>
        <translation>%1 ended the recording.</translation>
    </message>
    <message>
        <source>tr_local_recording_on</source>
        <translation>Recording started</translation>
    </message>
    <message>
        <source>tr_local_recording_on_description</source>
        <translation>%1 started a recording.</translation>
    </message>
    <message>
        <source>tr_local_recording_permission_revoked</source>
        <translation>Recording permission has been revoked.</translation>
    </message>
    <message>
        <source>tr_local_recording_unexpected_stop</source>
        <translation>The recording was stopped due to low system performance.</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_off</source>
        <translation>You no longer have permission to share your camera</translation>
    </message>
    <message>
        <source>tr_permission_face_camera_share_on</source>
        <translation>You have received permission to share your camera</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_off</source>
        <translation>You can no longer upload files</translation>
    </message>
    <message>
        <source>tr_permission_file_upload_on</source>
        <translation>You can now upload files</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_off</source>
        <translation>You can no longer write chat messages</translation>
    </message>
    <message>
        <source>tr_permission_group_chat_on</source>
        <translation>You can now write chat messages</translation>
    </message>
    <message>
        <source>tr_permission_media_share_off</source>
        <translation>You no longer have permission to share your screen</translation>
    </message>
    <message>
        <source>tr_permission_media_share_on</source>
        <translation>You have received permission to share your screen</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_off</source>
        <translation>You no longer have permission to share your microphone</translation>
    </message>
    <message>
        <source>tr_permission_microphone_share_on</source>
        <translation>You have received permission to share your microphone</translation>
    </message>
    <message>
        <source>tr_permission_spectator_off</source>
        <translation>You are no longer in spectator mode</translation>
    </message>
    <message>
        <source>tr_permission_spectator_on</source>
        <translation>You are now in spectator mode</translation>
    </message>
    <message>
        <source>tr_permission_vip_off</source>
        <translation>Your VIP marker has been removed</translation>
    </message>
    <message>
        <source>tr_permission_vip_on</source>
        <translation>You have been marked as VIP</translation>
    </message>
    <message>
        <source>tr_permission_vip_on_description</source>
        <translation>Your camera image is now displayed larger and you have been moved to the top of the participant list.</translation>
    </message>
    <message>
        <source>tr_please_try_again</source>
        <translation>Please try again.</translation>
    </message>
    <message>
        <source>tr_link_not_opened_title</source>
        <translation>The web page could not be opened</translation>
    </message>
    <message>
        <source>tr_link_not_opened_message</source>
        <translation>No web browser is set up on this computer. Set up a default browser and try again.</translation>
    </message>
    <message>
        <source>tr_reconnecting_audio_channel</source>
        <translation>Connecting audio ...</translation>
    </message>
    <message>
        <source>tr_screenshare_error_title</source>
        <translation>There is a problem with sharing your screen</translation>
    </message>
    <message>
        <source>tr_screenshare_permission_error</source>
        <translation>Please grant access to your screen in your system settings.</translation>
    </message>
    <message>
        <source>tr_second_camera_error_description</source>
        <translation>Make sure that it is not used by any other application.</translation>
    </message>
    <message>
        <source>tr_second_camera_error_title</source>
        <translation>There is a problem with turning on your second camera</translation>
    </message>
    <message>
        <source>tr_something_went_wrong</source>
        <translation>Something went wrong</translation>
    </message>
    <message>
        <source>tr_speaker_error_description</source>
        <translation>Please select a different speaker in the speaker settings.</translation>
    </message>
    <message>
        <source>tr_speaker_error_title</source>
        <translation>There is a problem with turning on your speaker</translation>
    </message>
    <message>
        <source>tr_speaker_no_devices_found_description</source>
        <translation>Please connect a speaker to hear other participants.</translation>
    </message>
    <message>
        <source>tr_speaker_no_devices_found_title</source>
        <translation>There are no speakers connected</translation>
    </message>
    <message>
        <source>tr_spectator_present</source>
        <translation>Spectators are present in this room.</translation>
    </message>
    <message>
        <source>tr_stale_platform_data</source>
        <translation>The information on this page might be out of date due to network issues.</translation>
    </message>
    <message>
        <source>tr_stale_platform_data_desc</source>
        <translation>Click here to perform a network check.</translation>
    </message>
    <message>
        <source>tr_switch_prompt_audio_device_plugged_in</source>
        <translation>%1 was plugged in</translation>
    </message>
    <message>
        <source>tr_switch_prompt_audio_device_plugged_in_description</source>
        <translation>Do you want to switch your microphone and speaker to&lt;br&gt;&lt;b&gt;%1&lt;/b&gt;?</translation>
    </message>
    <message>
        <source>tr_transcription_digital_interpreter_on_description</source>
        <translation>Make sure you have selected your preferred spoken language in the sidebar.</translation>
    </message>
    <message>
        <source>tr_transcription_digital_interpreter_on_title</source>
        <translation>Digital interpreter is now enabled</translation>
    </message>
    <message>
        <source>tr_transcription_on_description</source>
        <translation>Please speak in &lt;b&gt;%1&lt;/b&gt; for accurate results</translation>
    </message>
    <message>
        <source>tr_transcription_on_title</source>
        <translation>Transcription is now enabled</translation>
    </message>
    <message>
        <source>tr_video_device_detected</source>
        <translation>Camera connected</translation>
    </message>
    <message>
        <source>tr_video_device_removed</source>
        <translation>Camera disconnected</translation>
    </message>
    <message numerus="yes">
        <source>tr_x_users_want_to_join</source>
        <translation>
            <numerusform>%n participant is waiting to join.</numerusform>
            <numerusform>%n participants are waiting to join.</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_messages_copied</source>
        <translation>All messages were copied to the clipboard.</translation>
    </message>
    <message>
        <source>tr_current_audio_devices_default_settings_loaded</source>
        <translation>The default settings have been restored for the current audio devices.</translation>
    </message>
</context>
<context>
    <name>language</name>
    <message>
        <source>tr_ar-EG</source>
        <translation>Arabic</translation>
    </message>
    <message>
        <source>tr_bg-BG</source>
        <translation>Bulgarian</translation>
    </message>
    <message>
        <source>tr_cs-CZ</source>
        <translation>Czech</translation>
    </message>
    <message>
        <source>tr_da-DK</source>
        <translation>Danish</translation>
    </message>
    <message>
        <source>tr_de-DE</source>
        <translation>German</translation>
    </message>
    <message>
        <source>tr_el-GR</source>
        <translation>Greek</translation>
    </message>
    <message>
        <source>tr_en-US</source>
        <translation>English</translation>
    </message>
    <message>
        <source>tr_es-ES</source>
        <translation>Spanish</translation>
    </message>
    <message>
        <source>tr_et-EE</source>
        <translation>Estonian</translation>
    </message>
    <message>
        <source>tr_fa-IR</source>
        <translation>Persian</translation>
    </message>
    <message>
        <source>tr_fi-FI</source>
        <translation>Finnish</translation>
    </message>
    <message>
        <source>tr_fr-FR</source>
        <translation>French</translation>
    </message>
    <message>
        <source>tr_he-IL</source>
        <translation>Hebrew</translation>
    </message>
    <message>
        <source>tr_hi-IN</source>
        <translation>Hindi</translation>
    </message>
    <message>
        <source>tr_hr-HR</source>
        <translation>Croatian</translation>
    </message>
    <message>
        <source>tr_hu-HU</source>
        <translation>Hungarian</translation>
    </message>
    <message>
        <source>tr_id-ID</source>
        <translation>Indonesian</translation>
    </message>
    <message>
        <source>tr_it-IT</source>
        <translation>Italian</translation>
    </message>
    <message>
        <source>tr_ja-JP</source>
        <translation>Japanese</translation>
    </message>
    <message>
        <source>tr_ko-KR</source>
        <translation>Korean</translation>
    </message>
    <message>
        <source>tr_lt-LT</source>
        <translation>Lithuanian</translation>
    </message>
    <message>
        <source>tr_lv-LV</source>
        <translation>Latvian</translation>
    </message>
    <message>
        <source>tr_nb-NO</source>
        <translation>Norwegian (Bokmål)</translation>
    </message>
    <message>
        <source>tr_nl-NL</source>
        <translation>Dutch</translation>
    </message>
    <message>
        <source>tr_pl-PL</source>
        <translation>Polish</translation>
    </message>
    <message>
        <source>tr_pt-PT</source>
        <translation>Portuguese</translation>
    </message>
    <message>
        <source>tr_ro-RO</source>
        <translation>Romanian</translation>
    </message>
    <message>
        <source>tr_ru-RU</source>
        <translation>Russian</translation>
    </message>
    <message>
        <source>tr_sk-SK</source>
        <translation>Slovak</translation>
    </message>
    <message>
        <source>tr_sl-SI</source>
        <translation>Slovenian</translation>
    </message>
    <message>
        <source>tr_sv-SE</source>
        <translation>Swedish</translation>
    </message>
    <message>
        <source>tr_tlh-ZZ</source>
        <translation>RUD Test Language</translation>
    </message>
    <message>
        <source>tr_tr-TR</source>
        <translation>Turkish</translation>
    </message>
    <message>
        <source>tr_uk-UA</source>
        <translation>Ukrainian</translation>
    </message>
    <message>
        <source>tr_zh-CN</source>
        <translation>Chinese (Simplified)</translation>
    </message>
    <message>
        <source>tr_zh-HK</source>
        <translation>Chinese (Traditional)</translation>
    </message>
</context>
<context>
    <name>magiclogintokenerror</name>
    <message>
        <source>tr_generic_error_desc</source>
        <translation>Please revisit your authentication provider and try again.</translation>
    </message>
    <message>
        <source>tr_generic_error_title</source>
        <translation>Something went wrong...</translation>
    </message>
    <message>
        <source>tr_refresh_token_expired_error_title</source>
        <translation>Your session has expired</translation>
    </message>
    <message>
        <source>tr_token_outdated_title</source>
        <translation>Access expired</translation>
    </message>
</context>
<context>
    <name>marketing</name>
    <message>
        <source>tr_web_to_app_button_continue</source>
        <translation>Continue in browser</translation>
    </message>
    <message>
        <source>tr_web_to_app_button_download</source>
        <translation>Get the Corvane app</translation>
    </message>
    <message>
        <source>tr_web_to_app_feature_quality</source>
        <translation>Top video and audio quality</translation>
    </message>
    <message>
        <source>tr_web_to_app_feature_recording</source>
        <translation>One-click meeting recording</translation>
    </message>
    <message>
        <source>tr_web_to_app_feature_sharing</source>
        <translation>Powerful screen sharing features</translation>
    </message>
    <message>
        <source>tr_web_to_app_subtitle_1</source>
        <translation>Smooth meetings, clear audio, and stable video.</translation>
    </message>
    <message>
        <source>tr_web_to_app_subtitle_2</source>
        <translation>Even better in our app for Windows, macOS, Linux, iPhone, iPad, and Android.</translation>
    </message>
    <message>
        <source>tr_web_to_app_title</source>
        <translation>Corvane – powerful in the browser, unbeatable as an app</translation>
    </message>
    <message>
        <source>tr_web_to_app_upgrade_heading</source>
        <translation>Your upgrade for seamless meetings</translation>
    </message>
</context>
<context>
    <name>media</name>
    <message>
        <source>tr_computer_sound_title</source>
        <translation>Share computer sound</translation>
    </message>
    <message>
        <source>tr_info_message_app_share_sound</source>
        <translation>If the shared application consist of multiple windows, such as a web browser, please be aware that the sound from all windows of the selected application will also be shared.</translation>
    </message>
    <message>
        <source>tr_no_media_active</source>
        <translation>No media shared</translation>
    </message>
    <message>
        <source>tr_no_sound_title</source>
        <translation>Don't share sound</translation>
    </message>
    <message>
        <source>tr_popout_window_title</source>
        <translation>Screen share</translation>
    </message>
    <message>
        <source>tr_selected_application_sound_title</source>
        <translation>Share application sound</translation>
    </message>
    <message>
        <source>tr_shared_screens</source>
        <translation>Shared content</translation>
    </message>
</context>
<context>
    <name>meeting</name>
    <message>
        <source>tr_edit_meeting</source>
        <translation>Edit meeting</translation>
    </message>
    <message>
        <source>tr_has_ended</source>
        <translation>Has ended</translation>
    </message>
    <message>
        <source>tr_has_started</source>
        <translation>&lt;b&gt;Has started&lt;/b&gt; · %1 to %2</translation>
    </message>
    <message>
        <source>tr_scheduled_for_today</source>
        <translation>&lt;b&gt;Today&lt;/b&gt; · %1 to %2</translation>
    </message>
    <message>
        <source>tr_scheduled_in_the_future</source>
        <translation>%1 · %2 to %3</translation>
    </message>
    <message numerus="yes">
        <source>tr_starts_in_x_minutes</source>
        <translation>
            <numerusform>&lt;b&gt;Starts in %n minute&lt;/b&gt; · %1 to %2</numerusform>
            <numerusform>&lt;b&gt;Starts in %n minutes&lt;/b&gt; · %1 to %2</numerusform>
        </translation>
    </message>
    <message>
        <source>tr_starts_soon</source>
        <translation>&lt;b&gt;Starts soon&lt;/b&gt; · %1 to %2</translation>
    </message>
</context>
<context>
    <name>networkerror</name>
    <message>
        <source>tr_checking_network_desc</source>
        <translation>We are making sure that your network configuration can access our services.</translation>
    </message>
    <message>
        <source>tr_checking_network_title</source>
        <translation>Your connection is being tested</translation>
    </message>
    <message>
        <source>tr_network_error_direct_desc</source>
        <translation>Please verify that your network configuration meets the Corvane network requirements.</translation>
    </message>
    <message>
        <source>tr_network_error_direct_title</source>
        <translation>Network problems detected</translation>
    </message>
    <message>
        <source>tr_network_error_proxy_desc</source>
        <translation>Please verify that your proxy configuration meets Corvane network requirements.</translation>
    </message>
    <message>
        <source>tr_network_error_proxy_title</source>
        <translation>Proxy problems detected</translation>
    </message>
    <message>
        <source>tr_network_support</source>
        <translation>Open network support page</translation>
    </message>
    <message>
        <source>tr_open_network_settings</source>
        <translation>Open network settings</translation>
    </message>
    <message>
        <source>tr_port_check_realtime_channel</source>
        <translation>Realtime channel</translation>
    </message>
    <message>
        <source>tr_port_check_video_channel</source>
        <translation>Video channel</translation>
    </message>
    <message>
        <source>tr_proxy_auth_required_desc</source>
        <translation>The proxy that you are using is requesting authorization credentials.</translation>
    </message>
    <message>
        <source>tr_proxy_auth_required_title</source>
        <translation>Proxy authentication required</translation>
    </message>
    <message>
        <source>tr_try_to_connect_anyway</source>
        <translation>Try to connect anyway</translation>
    </message>
</context>
<context>
    <name>panel</name>
    <message>
        <source>tr_digital_interpreter</source>
        <translation>Digital interpreter</translation>
    </message>
    <message>
        <source>tr_transcription</source>
        <translation>Transcription</translation>
    </message>
    <message>
        <source>tr_translation</source>
        <translation>Translation</translation>
    </message>
    <message>
        <source>tr_group_chat</source>
        <translation>Group chat</translation>
    </message>
    <message>
        <source>tr_participant_list</source>
        <translation>List of participants</translation>
    </message>
    <message>
        <source>tr_file_share_moderator_tab</source>
        <translation>Moderator</translation>
    </message>
    <message>
        <source>tr_file_share_participants_tab</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>tr_rooms</source>
        <translation>Rooms</translation>
    </message>
    <message>
        <source>tr_waiting_room_control</source>
        <translation>Waiting room</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_toolbox</source>
        <translation>Toolbox</translation>
    </message>
</context>
<context>
    <name>reaction</name>
    <message>
        <source>tr_reaction_clap</source>
        <translation>Applause</translation>
    </message>
    <message>
        <source>tr_reaction_heart</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>tr_reaction_laugh</source>
        <translation>Laugh</translation>
    </message>
    <message>
        <source>tr_reaction_party_standard</source>
        <translation>Party</translation>
    </message>
    <message>
        <source>tr_reaction_thumbs_up</source>
        <translation>Thumbs Up</translation>
    </message>
    <message>
        <source>tr_reaction_wow</source>
        <translation>Wow</translation>
    </message>
    <message>
        <source>tr_stage_effect_button_label</source>
        <translation>Stage effects</translation>
    </message>
    <message>
        <source>tr_stage_effect_christmas</source>
        <translation>Gifts</translation>
    </message>
    <message>
        <source>tr_stage_effect_snowflake</source>
        <translation>Snowflakes</translation>
    </message>
    <message>
        <source>tr_stage_effect_confetti</source>
        <translation>Confetti</translation>
    </message>
    <message>
        <source>tr_stage_effect_fireworks</source>
        <translation>Fireworks</translation>
    </message>
    <message>
        <source>tr_stage_effect_graduation</source>
        <translation>Graduation</translation>
    </message>
    <message>
        <source>tr_stage_effect_heart</source>
        <translation>Heart</translation>
    </message>
    <message>
        <source>tr_stage_effect_thumbs_up</source>
        <translation>Thumbs Up</translation>
    </message>
    <message>
        <source>tr_stage_effect_clap</source>
        <translation>Applause</translation>
    </message>
</context>
<context>
    <name>recording</name>
    <message>
        <source>tr_capture_preview_window_title</source>
        <translation>Recording and streaming monitor</translation>
    </message>
    <message>
        <source>tr_capture_quality</source>
        <translation>Capture Quality</translation>
    </message>
    <message>
        <source>tr_enable_layout_animations</source>
        <translation>Layout Animations</translation>
    </message>
    <message>
        <source>tr_gallery</source>
        <translation>Gallery</translation>
    </message>
    <message>
        <source>tr_hide_myself</source>
        <translation>Hide My Video</translation>
    </message>
    <message>
        <source>tr_indicator_live</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>tr_indicator_recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>tr_participant_name_labels</source>
        <translation>Participant Name Labels</translation>
    </message>
    <message>
        <source>tr_participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>tr_pause_mode</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_shared_media</source>
        <translation>Shared content</translation>
    </message>
    <message>
        <source>tr_show_pip_on_share</source>
        <translation>PiP on shared content</translation>
    </message>
    <message>
        <source>tr_show_shared_media</source>
        <translation>Show Shared Media</translation>
    </message>
    <message>
        <source>tr_speaker</source>
        <translation>Speaker</translation>
    </message>
    <message>
        <source>tr_speaker_settings</source>
        <translation>Speaker Settings</translation>
    </message>
    <message>
        <source>tr_speaker_view_thumbnails</source>
        <translation>Thumbnail bar</translation>
    </message>
    <message>
        <source>tr_vip_name_labels</source>
        <translation>VIP Name Labels</translation>
    </message>
    <message>
        <source>tr_vip_videos_only</source>
        <translation>VIP Videos Only</translation>
    </message>
    <message>
        <source>tr_recording_and_streaming</source>
        <translation>Recording &amp; Streaming</translation>
    </message>
    <message>
        <source>tr_start_live_stream</source>
        <translation>Start Live Stream</translation>
    </message>
    <message>
        <source>tr_stop_live_stream</source>
        <translation>Stop Live Stream</translation>
    </message>
    <message>
        <source>tr_stop_local_recording</source>
        <translation>Stop Local Recording</translation>
    </message>
    <message>
        <source>tr_start_local_recording</source>
        <translation>Start Local Recording</translation>
    </message>
    <message>
        <source>tr_stream_to_youtube</source>
        <translation>Stream to YouTube</translation>
    </message>
    <message>
        <source>tr_stream_to_twitch</source>
        <translation>Stream to Twitch</translation>
    </message>
    <message>
        <source>tr_stream_to_server</source>
        <translation>Stream to Custom Server</translation>
    </message>
    <message>
        <source>tr_server_url</source>
        <translation>Server URL</translation>
    </message>
    <message>
        <source>tr_stream_key</source>
        <translation>Stream key</translation>
    </message>
</context>
<context>
    <name>region</name>
    <message>
        <source>tr_annotate</source>
        <translation>Whiteboard mode</translation>
    </message>
    <message>
        <source>tr_clear_annotation</source>
        <translation>Clean up drawing</translation>
    </message>
    <message>
        <source>tr_frozen</source>
        <translation>Paused</translation>
    </message>
    <message>
        <source>tr_live</source>
        <translation>Region is being shared</translation>
    </message>
    <message>
        <source>tr_pause</source>
        <translation>Pause sharing</translation>
    </message>
    <message>
        <source>tr_stop</source>
        <translation>Stop sharing</translation>
    </message>
    <message>
        <source>tr_stop_annotate</source>
        <translation>Exit whiteboard mode</translation>
    </message>
    <message>
        <source>tr_stopped</source>
        <translation>Share screen region</translation>
    </message>
    <message>
        <source>tr_unpause</source>
        <translation>Continue sharing</translation>
    </message>
</context>
<context>
    <name>report</name>
    <message>
        <source>tr_account</source>
        <translation>Company: %1</translation>
    </message>
    <message>
        <source>tr_admin</source>
        <translation>Administrator</translation>
    </message>
    <message>
        <source>tr_headline</source>
        <translation>corvane meeting attendance list</translation>
    </message>
    <message>
        <source>tr_moderator</source>
        <translation>Moderator</translation>
    </message>
    <message>
        <source>tr_num_participants</source>
        <translation>Number of attendees: %1</translation>
    </message>
    <message>
        <source>tr_participant</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>tr_report_time</source>
        <translation>Time of report: %1</translation>
    </message>
    <message>
        <source>tr_room_title</source>
        <translation>Meeting room: %1</translation>
    </message>
    <message>
        <source>tr_spectator</source>
        <translation>Spectator</translation>
    </message>
    <message>
        <source>tr_subroom_title</source>
        <translation>Group: %1</translation>
    </message>
    <message>
        <source>tr_vip</source>
        <translation>VIP</translation>
    </message>
</context>
<context>
    <name>roomerror</name>
    <message>
        <source>tr_insufficient_permissions_desc</source>
        <translation>You are not permitted to enter this room. Please contact the owner of this room.</translation>
    </message>
    <message>
        <source>tr_insufficient_permissions_title</source>
        <translation>Insufficient permissions</translation>
    </message>
    <message>
        <source>tr_meeting_ended_desc</source>
        <translation>This meeting is no longer accessible. Please contact the moderator for further details.</translation>
    </message>
    <message>
        <source>tr_meeting_ended_title</source>
        <translation>Meeting ended</translation>
    </message>
    <message>
        <source>tr_other_client_connected_desc</source>
        <translation>You were disconnected because you joined the room from another device.</translation>
    </message>
    <message>
        <source>tr_other_client_connected_title</source>
        <translation>Joined from another device</translation>
    </message>
    <message>
        <source>tr_room_deleted_desc</source>
        <translation>The room is no longer accessible. Please contact the administrator for further details.</translation>
    </message>
    <message>
        <source>tr_room_deleted_title</source>
        <translation>Room unavailable</translation>
    </message>
    <message>
        <source>tr_room_passcode_invalid</source>
        <translation>Incorrect passcode. Please try again.</translation>
    </message>
    <message>
        <source>tr_room_passcode_invalid_stored</source>
        <translation>The room passcode has changed. Please enter the new passcode.</translation>
    </message>
    <message>
        <source>tr_room_passcode_required_desc</source>
        <translation>Enter the passcode to join</translation>
    </message>
    <message>
        <source>tr_room_passcode_required_title</source>
        <translation>This room requires a passcode</translation>
    </message>
    <message>
        <source>tr_room_passcode_retry_in_%1s</source>
        <translation>You can try again in %1 seconds</translation>
    </message>
    <message>
        <source>tr_room_quota_exceeded_desc</source>
        <translation>This room is currently at maximum capacity. Please contact the owner of this room.</translation>
    </message>
    <message>
        <source>tr_room_quota_exceeded_title</source>
        <translation>Room is full</translation>
    </message>
    <message>
        <source>tr_token_outdated_desc</source>
        <translation>Please enter this room again with a recent link or contact the owner of this room.</translation>
    </message>
    <message>
        <source>tr_token_outdated_title</source>
        <translation>Room access expired</translation>
    </message>
    <message>
        <source>tr_unknown_error_desc_%1</source>
        <translation>Please try to restart Corvane or contact the
Corvane support team. Error code: %1</translation>
    </message>
    <message>
        <source>tr_unknown_error_title</source>
        <translation>Unexpected error occurred</translation>
    </message>
    <message>
        <source>tr_version_outdated_title</source>
        <translation>Corvane update required</translation>
    </message>
    <message>
        <source>tr_version_outdated_desc</source>
        <translation>Please download and install the latest version to continue using Corvane.</translation>
    </message>
</context>
<context>
    <name>roomfeature</name>
    <message>
        <source>tr_category_access</source>
        <translation>Access</translation>
    </message>
    <message>
        <source>tr_category_appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>tr_category_moderation</source>
        <translation>Moderation</translation>
    </message>
    <message>
        <source>tr_category_recording</source>
        <translation>Recording</translation>
    </message>
    <message>
        <source>tr_center_gallery_videos</source>
        <translation>Center videos on stage</translation>
    </message>
    <message>
        <source>tr_center_gallery_videos_description</source>
        <translation>Participant videos are displayed horizontally centered instead of left-aligned in the gallery view.</translation>
    </message>
    <message>
        <source>tr_disable_camera_off_feature</source>
        <translation>Disable "Camera off" feature</translation>
    </message>
    <message>
        <source>tr_disable_camera_off_feature_description</source>
        <translation>Participants cannot turn their camera off.</translation>
    </message>
    <message>
        <source>tr_disable_join_leave_notifications</source>
        <translation>Disable join and leave notifications</translation>
    </message>
    <message>
        <source>tr_disable_join_leave_notifications_description</source>
        <translation>Disables notifications when users join or leave the room.</translation>
    </message>
    <message>
        <source>tr_disable_mini_window_feature</source>
        <translation>Disable floating mini window</translation>
    </message>
    <message>
        <source>tr_disable_mini_window_feature_description</source>
        <translation>Prevents displaying the floating mini window on desktop clients, when the Corvane window is minimized.</translation>
    </message>
    <message>
        <source>tr_enable_16_9_user_video</source>
        <translation>Use 16:9 for videos</translation>
    </message>
    <message>
        <source>tr_enable_16_9_user_video_description</source>
        <translation>Participant videos in this room will be displayed in 16:9 aspect ratio.</translation>
    </message>
    <message>
        <source>tr_enable_attendance_list_feature</source>
        <translation>Allow access to the attendance list</translation>
    </message>
    <message>
        <source>tr_enable_attendance_list_feature_description</source>
        <translation>Moderators can copy the participant list to the clipboard.</translation>
    </message>
    <message>
        <source>tr_enable_file_share_feature</source>
        <translation>Allow file sharing</translation>
    </message>
    <message>
        <source>tr_enable_file_share_feature_description</source>
        <translation>Moderators and participants can upload and download files.</translation>
    </message>
    <message>
        <source>tr_enable_hand_raise_feature</source>
        <translation>Allow raise hand</translation>
    </message>
    <message>
        <source>tr_enable_hand_raise_feature_description</source>
        <translation>Participants can virtually raise their hand.</translation>
    </message>
    <message>
        <source>tr_enable_local_live_streaming</source>
        <translation>Allow live streaming</translation>
    </message>
    <message>
        <source>tr_enable_local_live_streaming_description</source>
        <translation>Moderators can stream the room content live to external platforms.</translation>
    </message>
    <message>
        <source>tr_enable_local_recording</source>
        <translation>Allow recording</translation>
    </message>
    <message>
        <source>tr_enable_local_recording_description</source>
        <translation>Moderators can record the room content locally.</translation>
    </message>
    <message>
        <source>tr_enable_waiting_room_feature</source>
        <translation>Waiting room</translation>
    </message>
    <message>
        <source>tr_enable_waiting_room_feature_description</source>
        <translation>Open the waiting room to selectively bring people into your meeting.</translation>
    </message>
    <message>
        <source>tr_only_show_hand_raise_to_moderators</source>
        <translation>Show raised hands only to moderators</translation>
    </message>
    <message>
        <source>tr_only_show_hand_raise_to_moderators_description</source>
        <translation>Raised hands are only shown to moderators.</translation>
    </message>
    <message>
        <source>tr_participant_sort_alphabetical</source>
        <translation>Sort participant videos alphabetically</translation>
    </message>
    <message>
        <source>tr_participant_sort_alphabetical_description</source>
        <translation>Participant videos are sorted alphabetically, not by join time.</translation>
    </message>
</context>
<context>
    <name>search</name>
    <message>
        <source>tr_groups_in_your_room</source>
        <translation>Groups in your room</translation>
    </message>
    <message>
        <source>tr_no_results_found</source>
        <translation>No results found for &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>tr_not_logged_in</source>
        <translation>You have to be logged in to use the search across rooms.</translation>
    </message>
    <message>
        <source>tr_placeholder</source>
        <translation>Search for users and rooms</translation>
    </message>
    <message>
        <source>tr_placeholder_with_groups</source>
        <translation>Search for users, rooms and groups</translation>
    </message>
</context>
<context>
    <name>setting</name>
    <message>
        <source>tr_about_text</source>
        <translation>Corvane is provided by the Corvane Project. All rights reserved.</translation>
    </message>
    <message>
        <source>tr_background_blur</source>
        <translation>Blur surroundings</translation>
    </message>
    <message>
        <source>tr_background_blur_full_title</source>
        <translation>Full</translation>
    </message>
    <message>
        <source>tr_background_blur_medium_title</source>
        <translation>Medium</translation>
    </message>
    <message>
        <source>tr_background_blur_off_title</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>tr_background_blur_pixel_title</source>
        <translation>Pixelate</translation>
    </message>
    <message>
        <source>tr_background_blur_size</source>
        <translation>Focus area</translation>
    </message>
    <message>
        <source>tr_camera_effects</source>
        <translation>Camera effects</translation>
    </message>
    <message>
        <source>tr_background_blur_strong_title</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>tr_blur_strength</source>
        <translation>Blur strength</translation>
    </message>
    <message>
        <source>tr_category_background_blur</source>
        <translation>Blur surroundings</translation>
    </message>
    <message>
        <source>tr_drop_virtual_background_files</source>
        <translation>Drop virtual background images here</translation>
    </message>
    <message>
        <source>tr_full_tab_navigation_title</source>
        <translation>Tab navigation</translation>
    </message>
    <message>
        <source>tr_language_de</source>
        <translation>Deutsch</translation>
    </message>
    <message>
        <source>tr_language_en</source>
        <translation>English</translation>
    </message>
    <message>
        <source>tr_license_note_ffmpeg</source>
        <translation>This software uses libraries from the FFmpeg project under the LGPLv2.1</translation>
    </message>
    <message>
        <source>tr_mirror_local_video</source>
        <translation>Mirror my video for me</translation>
    </message>
    <message>
        <source>tr_notifications_discreet</source>
        <translation>Discreet</translation>
    </message>
    <message>
        <source>tr_notifications_normal</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>tr_notifications_off</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>tr_smart_keyboard_navigation_title</source>
        <translation>Tab-arrow navigation</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds</source>
        <translation>Virtual backgrounds</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds_color</source>
        <translation>Colour backgrounds</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds_custom</source>
        <translation>Custom backgrounds</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds_default</source>
        <translation>Standard backgrounds</translation>
    </message>
    <message>
        <source>tr_virtual_backgrounds_study</source>
        <translation>Study backgrounds</translation>
    </message>
    <message>
        <source>tr_accessibility</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>tr_accessibility_settings</source>
        <translation>Accessibility settings</translation>
    </message>
    <message>
        <source>tr_accessible_theme</source>
        <translation>Accessible theme</translation>
    </message>
    <message>
        <source>tr_accessible_theme_description</source>
        <translation>High-contrast, motion reduced theme</translation>
    </message>
    <message>
        <source>tr_audio_settings</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>tr_available_shortcuts</source>
        <translation>Available shortcuts</translation>
    </message>
    <message>
        <source>tr_camera_device_settings</source>
        <translation>Camera settings</translation>
    </message>
    <message>
        <source>tr_ptt_app_shortcuts_disabled</source>
        <translation>Note: Application shortcuts are disabled while the shortcut is edited.</translation>
    </message>
    <message>
        <source>tr_push_to_talk_shortcut</source>
        <translation>Push-to-talk shortcut</translation>
    </message>
    <message>
        <source>tr_action_cam_quality</source>
        <translation>Second camera quality</translation>
    </message>
    <message>
        <source>tr_advanced_settings_window_title</source>
        <translation>Corvane settings</translation>
    </message>
    <message>
        <source>tr_always_show_speaker_status</source>
        <translation>Show speaker status</translation>
    </message>
    <message>
        <source>tr_category_about</source>
        <translation>About Corvane</translation>
    </message>
    <message>
        <source>tr_category_accessibility</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>tr_category_appearance</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>tr_device_settings</source>
        <translation>Camera and audio settings</translation>
    </message>
    <message>
        <source>tr_enable_keyboard_shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>tr_enable_keyboard_shortcuts_description</source>
        <translation>Turn-off this feature to prevent keyboard shortcut conflicts with third-party software.</translation>
    </message>
    <message>
        <source>tr_enable_responsive_tabs_title</source>
        <translation>Responsive tabs</translation>
    </message>
    <message>
        <source>tr_enable_responsive_tabs_description</source>
        <translation>Responsive tabs display content side by side when enough space is available.</translation>
    </message>
    <message>
        <source>tr_feature_previews</source>
        <translation>Feature preview</translation>
    </message>
    <message>
        <source>tr_font_hinting</source>
        <translation>Font hinting</translation>
    </message>
    <message>
        <source>tr_font_hinting_default</source>
        <translation>Default hinting</translation>
    </message>
    <message>
        <source>tr_font_hinting_full</source>
        <translation>Full hinting</translation>
    </message>
    <message>
        <source>tr_font_hinting_none</source>
        <translation>No hinting</translation>
    </message>
    <message>
        <source>tr_font_hinting_vertical</source>
        <translation>Vertical hinting</translation>
    </message>
    <message>
        <source>tr_font_render_type</source>
        <translation>Font rendering</translation>
    </message>
    <message>
        <source>tr_font_render_type_native</source>
        <translation>Native rendering</translation>
    </message>
    <message>
        <source>tr_font_render_type_qt</source>
        <translation>Smooth rendering</translation>
    </message>
    <message>
        <source>tr_font_settings</source>
        <translation>Font settings</translation>
    </message>
    <message>
        <source>tr_category_audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>tr_category_general</source>
        <translation>General</translation>
    </message>
    <message>
        <source>tr_category_help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>tr_category_network</source>
        <translation>Network</translation>
    </message>
    <message>
        <source>tr_category_video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>tr_debug_logs</source>
        <translation>Enable debug logging</translation>
    </message>
    <message>
        <source>tr_disable_ptt</source>
        <translation>Disable Push-to-talk</translation>
    </message>
    <message>
        <source>tr_edit_configuration</source>
        <translation>Edit configuration</translation>
    </message>
    <message>
        <source>tr_enable_experimental_features</source>
        <translation>Enable experimental features</translation>
    </message>
    <message>
        <source>tr_enable_microphone_on_join</source>
        <translation>Turn on microphone on join</translation>
    </message>
    <message>
        <source>tr_enable_push_to_talk</source>
        <translation>Enable Push-to-talk</translation>
    </message>
    <message>
        <source>tr_font_size_chat</source>
        <translation>Chat font size</translation>
    </message>
    <message>
        <source>tr_font_size_interface</source>
        <translation>Interface font size</translation>
    </message>
    <message>
        <source>tr_full_tab_navigation_description</source>
        <translation>All controls can be accessed with Tab.</translation>
    </message>
    <message>
        <source>tr_general_settings</source>
        <translation>General</translation>
    </message>
    <message>
        <source>tr_improve_video_quality</source>
        <translation>Improve video quality</translation>
    </message>
    <message>
        <source>tr_language</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>tr_navigation_scheme_title</source>
        <translation>Keyboard navigation scheme</translation>
    </message>
    <message>
        <source>tr_noise_suppression</source>
        <translation>Noise suppression</translation>
    </message>
    <message>
        <source>tr_manual_proxy_configuration</source>
        <translation>Proxy configuration</translation>
    </message>
    <message>
        <source>tr_no_proxy</source>
        <translation>No proxy</translation>
    </message>
    <message>
        <source>tr_no_proxy_description</source>
        <translation>Disable proxy support completely.</translation>
    </message>
    <message>
        <source>tr_notifications_title</source>
        <translation>Notification sounds</translation>
    </message>
    <message>
        <source>tr_screen_reader_announcements_title</source>
        <translation>Screen reader announcements</translation>
    </message>
    <message>
        <source>tr_screen_reader_announcements_description</source>
        <translation>Configuration of alerts during the meeting</translation>
    </message>
    <message>
        <source>tr_screen_reader_announce_user_join_leave</source>
        <translation>Participant has entered or left the room</translation>
    </message>
    <message>
        <source>tr_screen_reader_include_direct_message_content</source>
        <translation>Read out the content of private messages</translation>
    </message>
    <message>
        <source>tr_screen_reader_hand_raise_readout</source>
        <translation>Participant has raised their hand</translation>
    </message>
    <message>
        <source>tr_screen_reader_read_active_speaker_name</source>
        <translation>Read active speaker name</translation>
    </message>
    <message>
        <source>tr_screen_reader_include_group_message_content</source>
        <translation>Read out content of group messages</translation>
    </message>
    <message>
        <source>tr_screen_reader_include_transcription_live_readout</source>
        <translation>Read out the content of transcriptions continuously</translation>
    </message>
    <message>
        <source>tr_smart_keyboard_navigation_description</source>
        <translation>Groups are focused with the Tab key, elements are navigated with the arrow keys.</translation>
    </message>
    <message>
        <source>tr_prefer_http_proxy_connections</source>
        <translation>Prefer proxy connection</translation>
    </message>
    <message>
        <source>tr_privacy</source>
        <translation>Privacy Policy Statement</translation>
    </message>
    <message>
        <source>tr_proxy_automatic</source>
        <translation>Auto detect</translation>
    </message>
    <message>
        <source>tr_proxy_automatic_description</source>
        <translation>Automatically detect the best configuration.</translation>
    </message>
    <message>
        <source>tr_proxy_credentials_popup_description</source>
        <translation>To connect to Corvane, you need to enter a username and password for the proxy &lt;b&gt;%1&lt;/b&gt;.</translation>
    </message>
    <message>
        <source>tr_proxy_credentials_popup_title</source>
        <translation>Proxy authentication required</translation>
    </message>
    <message>
        <source>tr_proxy_manual</source>
        <translation>HTTP Proxy</translation>
    </message>
    <message>
        <source>tr_proxy_manual_description</source>
        <translation>Manually provide an HTTP proxy configuration.</translation>
    </message>
    <message>
        <source>tr_proxy_server</source>
        <translation>Proxy server</translation>
    </message>
    <message>
        <source>tr_proxy_settings</source>
        <translation>Proxy server configuration</translation>
    </message>
    <message>
        <source>tr_proxy_test_generic_error</source>
        <translation>Corvane failed to connect to the meeting room with the selected proxy configuration.</translation>
    </message>
    <message>
        <source>tr_proxy_test_user_connecting_error</source>
        <translation>If you apply the selected configuration, it cannot be guaranteed that all Corvane connections will work properly.</translation>
    </message>
    <message>
        <source>tr_ptt_needs_x11_session</source>
        <translation>Push-to-talk needs an X11 session: in this session Corvane cannot receive the keys of the shortcut. Sign in to an X11 session to use Push-to-talk.</translation>
    </message>
    <message>
        <source>tr_reset_all_settings</source>
        <translation>Reset all settings</translation>
    </message>
    <message>
        <source>tr_reset_dialog_description</source>
        <translation>Reset all settings and restart Corvane.</translation>
    </message>
    <message>
        <source>tr_reset_dialog_title</source>
        <translation>Reset all settings</translation>
    </message>
    <message>
        <source>tr_screen_share_bandwidth</source>
        <translation>Screen share bandwidth usage</translation>
    </message>
    <message>
        <source>tr_settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>tr_show_log_files</source>
        <translation>Show log files</translation>
    </message>
    <message>
        <source>tr_show_mini_window_if_minimized</source>
        <translation>Show mini window when minimized</translation>
    </message>
    <message>
        <source>tr_show_spectators_in_user_list</source>
        <translation>Show spectators in Participant list</translation>
    </message>
    <message>
        <source>tr_terms_of_use</source>
        <translation>Terms and Conditions</translation>
    </message>
    <message>
        <source>tr_accessibility_note</source>
        <translation>Information on Accessibility</translation>
    </message>
    <message>
        <source>tr_theme_dark</source>
        <translation>Dark theme</translation>
    </message>
    <message>
        <source>tr_theme_dark_description</source>
        <translation>Ideal for environments with low light or at night</translation>
    </message>
    <message>
        <source>tr_theme_light</source>
        <translation>Light theme</translation>
    </message>
    <message>
        <source>tr_theme_light_description</source>
        <translation>Ideal for bright environments</translation>
    </message>
    <message>
        <source>tr_theme_only_in_room</source>
        <translation>Only in meeting room</translation>
    </message>
    <message>
        <source>tr_ui_animations</source>
        <translation>Enhanced UI animations</translation>
    </message>
    <message>
        <source>tr_ui_animations_description</source>
        <translation>Animations are used to show and hide parts of the interface; this may lead to reduced performance.</translation>
    </message>
    <message>
        <source>tr_video_grid_animations</source>
        <translation>Animated participant tiles</translation>
    </message>
    <message>
        <source>tr_video_grid_animations_description</source>
        <translation>Animations of participant tiles when joining, leaving or changing VIPs ensure smooth transitions. They improve visual orientation and make changes on stage easier to follow.</translation>
    </message>
    <message>
        <source>tr_video_settings</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>tr_update_channel</source>
        <translation>Update channel</translation>
    </message>
    <message>
        <source>tr_updates_disabled</source>
        <translation>Updates not available</translation>
    </message>
    <message>
        <source>tr_accessibility_warning_message</source>
        <translation>corvane needs your permission to receive keyboard inputs from your computer. If you want to use Push-to-talk, please authorize corvane in your system Security&amp;Privacy settings.</translation>
    </message>
    <message>
        <source>tr_ptt_unavailable_session</source>
        <translation>Push-to-talk needs an X11 session: in this desktop session the key is not detected while other applications have the focus.</translation>
    </message>
    <message>
        <source>tr_about_feature_previews_text</source>
        <translation>Here you will get a glimpse of exciting new concepts and features that we are currently testing. Please note that these features are still under development and may not be available in the future.</translation>
    </message>
    <message>
        <source>tr_about_feature_previews_title</source>
        <translation>About preview features</translation>
    </message>
    <message>
        <source>tr_audio_survey</source>
        <translation>Audio quality survey</translation>
    </message>
    <message>
        <source>tr_audio_survey_description</source>
        <translation>Tell us how your meetings sound.</translation>
    </message>
    <message>
        <source>tr_camera_device_survey</source>
        <translation>Camera Device Survey</translation>
    </message>
    <message>
        <source>tr_camera_device_survey_description</source>
        <translation>Help us improve camera compatibility</translation>
    </message>
    <message>
        <source>tr_category_application</source>
        <translation>Application</translation>
    </message>
    <message>
        <source>tr_category_compatibility</source>
        <translation>Compatibility</translation>
    </message>
    <message>
        <source>tr_category_file_share</source>
        <translation>File Sharing</translation>
    </message>
    <message>
        <source>tr_category_personalization</source>
        <translation>Personalization</translation>
    </message>
    <message>
        <source>tr_category_privacy</source>
        <translation>Privacy &amp; Data</translation>
    </message>
    <message>
        <source>tr_category_reactions</source>
        <translation>Reactions &amp; Effects</translation>
    </message>
    <message>
        <source>tr_color_code_users</source>
        <translation>Color coding of users</translation>
    </message>
    <message>
        <source>tr_color_code_users_description</source>
        <translation>For faster recognition, the participants of a meeting are randomly color-coded when you use the search function.</translation>
    </message>
    <message>
        <source>tr_feature_settings</source>
        <translation>Feature settings</translation>
    </message>
    <message>
        <source>tr_file_share_upload_speed</source>
        <translation>Upload Speed Limit</translation>
    </message>
    <message>
        <source>tr_file_share_upload_speed_unlimited</source>
        <translation>No Limit</translation>
    </message>
    <message>
        <source>tr_graphics_bitblt</source>
        <translation>Compatibility graphics mode</translation>
    </message>
    <message>
        <source>tr_graphics_bitblt_description</source>
        <translation>Draws the window in a slower way that works with more graphics drivers.</translation>
    </message>
    <message>
        <source>tr_graphics_fps_monitor</source>
        <translation>FPS monitor</translation>
    </message>
    <message>
        <source>tr_graphics_fps_monitor_description</source>
        <translation>Shows the frames drawn per second in the corner of the window.</translation>
    </message>
    <message>
        <source>tr_graphics_settings</source>
        <translation>Graphics settings</translation>
    </message>
    <message>
        <source>tr_graphics_vsync</source>
        <translation>Vertical synchronization</translation>
    </message>
    <message>
        <source>tr_graphics_vsync_description</source>
        <translation>Draws in step with the screen's refresh to avoid tearing.</translation>
    </message>
    <message>
        <source>tr_highlight_on_break_users</source>
        <translation>Highlight participants taking a break</translation>
    </message>
    <message>
        <source>tr_highlight_on_break_users_description</source>
        <translation>People who are on a break are highlighted so that they are easier to identify.</translation>
    </message>
    <message>
        <source>tr_improvements_analytics</source>
        <translation>Diagnostic and analysis data</translation>
    </message>
    <message>
        <source>tr_legacy_room_leave_ui</source>
        <translation>Discreet style for room exit button</translation>
    </message>
    <message>
        <source>tr_legacy_room_leave_ui_description</source>
        <translation>Displays the “Exit room” button in a subtle and discreet design. This style is familiar from previous versions of corvane.</translation>
    </message>
    <message>
        <source>tr_legacy_video_grid</source>
        <translation>Legacy gallery view</translation>
    </message>
    <message>
        <source>tr_legacy_video_grid_description</source>
        <translation>Enables a legacy gallery view by disabling modern animations and grid layout optimizations. This mode replicates the behavior of older corvane versions.</translation>
    </message>
    <message>
        <source>tr_mac_screen_share_with_audio</source>
        <translation>Screen sharing with sound</translation>
    </message>
    <message>
        <source>tr_mac_screen_share_with_audio_description</source>
        <translation>This new feature allows you to share the audio output in addition to your shared screen content.</translation>
    </message>
    <message>
        <source>tr_next_gen_virtual_backgrounds</source>
        <translation>Virtual backgrounds</translation>
    </message>
    <message>
        <source>tr_next_gen_virtual_backgrounds_description</source>
        <translation>Protect your privacy by hiding your real surroundings with improved background blurring or by using virtual backgrounds.</translation>
    </message>
    <message>
        <source>tr_open_settings</source>
        <translation>Show all settings</translation>
    </message>
    <message>
        <source>tr_platform_roomlist_tree_view</source>
        <translation>Room list tree view</translation>
    </message>
    <message>
        <source>tr_platform_roomlist_tree_view_description</source>
        <translation>The tree view of the room list offers intuitive navigation through departments and rooms.</translation>
    </message>
    <message>
        <source>tr_render_backend</source>
        <translation>Rendering-Backend</translation>
    </message>
    <message>
        <source>tr_share_analytics</source>
        <translation>Share diagnostic data</translation>
    </message>
    <message>
        <source>tr_share_analytics_description</source>
        <translation>To improve Corvane, pseudonymised diagnostic data about how the application runs is collected. You can object to this at any time by switching it off here.</translation>
    </message>
    <message>
        <source>tr_shortcuts</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>tr_show_mini_window_if_minimized_description</source>
        <translation>Show mini window when the main window is minimised.</translation>
    </message>
    <message>
        <source>tr_show_reaction_control_main_menu</source>
        <translation>Raise hand in main menu</translation>
    </message>
    <message>
        <source>tr_show_reaction_control_main_menu_description</source>
        <translation>This feature adds the Raise Hand option to the main menu, allowing you to quickly respond and participate more efficiently during meetings or events.</translation>
    </message>
    <message>
        <source>tr_show_reaction_particles</source>
        <translation>Reaction effects</translation>
    </message>
    <message>
        <source>tr_show_reaction_particles_description</source>
        <translation>Shows animated visual effects when reactions are sent.</translation>
    </message>
    <message>
        <source>tr_show_spectators_in_user_list_description</source>
        <translation>Spectators will be displayed in the list of participants, which can lead to performance constraints if there is a large number of spectators.</translation>
    </message>
    <message>
        <source>tr_speaker_view_show_self_first</source>
        <translation>Show me first in the speaker view</translation>
    </message>
    <message>
        <source>tr_speaker_view_show_self_first_description</source>
        <translation>In the speaker view, my video image is displayed at the beginning of the participant videos only for me.</translation>
    </message>
    <message>
        <source>tr_stage_effects</source>
        <translation>Stage effects</translation>
    </message>
    <message>
        <source>tr_stage_effects_description</source>
        <translation>Stage effects can be used by moderators to display full-screen visual effects during the meeting. To see and control stage effects, this feature must be enabled.</translation>
    </message>
    <message>
        <source>tr_user_surveys</source>
        <translation>Surveys</translation>
    </message>
    <message>
        <source>tr_virtual_background_survey</source>
        <translation>Virtual background survey</translation>
    </message>
    <message>
        <source>tr_virtual_background_survey_description</source>
        <translation>Tell us how well the background effects work for you.</translation>
    </message>
    <message>
        <source>tr_log_files</source>
        <translation>Log files</translation>
    </message>
    <message>
        <source>tr_filter_log_files</source>
        <translation>Filter %1 log files</translation>
    </message>
    <message>
        <source>tr_delete_log_file</source>
        <translation>Delete log file from disk</translation>
    </message>
    <message>
        <source>tr_expert_audio_settings</source>
        <translation>Advanced settings</translation>
    </message>
    <message>
        <source>tr_expert_audio_settings_description</source>
        <translation>Advanced audio settings and diagnostics.</translation>
    </message>
    <message>
        <source>tr_diagnostics</source>
        <translation>Diagnostics</translation>
    </message>
    <message>
        <source>tr_noise_suppression_level_low</source>
        <translation>Low</translation>
    </message>
    <message>
        <source>tr_noise_suppression_level_moderate</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>tr_noise_suppression_level_high</source>
        <translation>Strong</translation>
    </message>
    <message>
        <source>tr_noise_suppression_level_veryhigh</source>
        <translation>Very strong</translation>
    </message>
    <message>
        <source>tr_treat_current_device_set_is_headset</source>
        <translation>Treat current devices as a headset</translation>
    </message>
    <message>
        <source>tr_treat_current_device_set_is_headset_description</source>
        <translation>Apply headset-specific optimizations to selected microphone and speaker devices.</translation>
    </message>
    <message>
        <source>tr_current_audio_devices</source>
        <translation>Current audio devices</translation>
    </message>
    <message>
        <source>tr_load_default_settings</source>
        <translation>Set default values</translation>
    </message>
    <message>
        <source>tr_improve_video_quality_description</source>
        <translation>Improves the quality of videos by adjusting color and sharpness.</translation>
    </message>
    <message>
        <source>tr_legacy_camera_api</source>
        <translation>Legacy Camera Compatibility</translation>
    </message>
    <message>
        <source>tr_legacy_camera_api_description</source>
        <translation>Improves compatibility with a wider range of devices by using legacy camera access. May cause capturing issues with some cameras.</translation>
    </message>
    <message>
        <source>tr_autostart</source>
        <translation>Launch Corvane on system startup</translation>
    </message>
</context>
<context>
    <name>shortcut</name>
    <message>
        <source>tr_camera_menu_toggle</source>
        <translation>Open/close camera options</translation>
    </message>
    <message>
        <source>tr_cat_a11y</source>
        <translation>Accessibility</translation>
    </message>
    <message>
        <source>tr_cat_extras</source>
        <translation>Other</translation>
    </message>
    <message>
        <source>tr_cat_stage_primary_menu</source>
        <translation>Main menu</translation>
    </message>
    <message>
        <source>tr_cat_stage_secondary_menu</source>
        <translation>Secondary menu</translation>
    </message>
    <message>
        <source>tr_cat_stage_tool_menu</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>tr_cat_window</source>
        <translation>Window</translation>
    </message>
    <message>
        <source>tr_coffee_break_toggle</source>
        <translation>Start/stop pause mode</translation>
    </message>
    <message>
        <source>tr_copy_chat_history</source>
        <translation>Copy chat history</translation>
    </message>
    <message>
        <source>tr_decrease_interface_font_size</source>
        <translation>Decrease font size</translation>
    </message>
    <message>
        <source>tr_exit_room</source>
        <translation>Leave room</translation>
    </message>
    <message>
        <source>tr_increase_interface_font_size</source>
        <translation>Increase font size</translation>
    </message>
    <message>
        <source>tr_language_togle</source>
        <translation>Switch language</translation>
    </message>
    <message>
        <source>tr_media_share_menu_toggle</source>
        <translation>Open/close screen sharing menu</translation>
    </message>
    <message>
        <source>tr_microphone_mute_toggle</source>
        <translation>Microphone on/off</translation>
    </message>
    <message>
        <source>tr_mini_window_toggle</source>
        <translation>Always show mini window</translation>
    </message>
    <message>
        <source>tr_raise_hand_toggle</source>
        <translation>Raise/lower hand</translation>
    </message>
    <message>
        <source>tr_read_active_speaker_name_toggle</source>
        <translation>Announce active speaker name on/off</translation>
    </message>
    <message>
        <source>tr_region_share_window_toggle</source>
        <translation>Open/close the region sharing window</translation>
    </message>
    <message>
        <source>tr_search_toggle</source>
        <translation>Show/hide search dialog</translation>
    </message>
    <message>
        <source>tr_sidebar_group_chat_toggle</source>
        <translation>Show/hide group chat</translation>
    </message>
    <message>
        <source>tr_sidebar_participant_toggle</source>
        <translation>Show/hide participant list</translation>
    </message>
    <message>
        <source>tr_sidebar_roomlist_toggle</source>
        <translation>Show/hide room list</translation>
    </message>
    <message>
        <source>tr_sidebar_settings_toggle</source>
        <translation>Show/hide settings</translation>
    </message>
    <message>
        <source>tr_sidebar_toolbox_toggle</source>
        <translation>Show/hide toolbox</translation>
    </message>
    <message>
        <source>tr_sidebar_transcription_toggle</source>
        <translation>Show/hide transcription</translation>
    </message>
    <message>
        <source>tr_stage_layout_toggle</source>
        <translation>Switch between speaker and gallery view</translation>
    </message>
    <message>
        <source>tr_toggle_selected_window_fullscreen</source>
        <translation>Show selected window in full screen on/off</translation>
    </message>
    <message>
        <source>tr_toggle_selected_window_topmost</source>
        <translation>Show selected window above all windows on/off</translation>
    </message>
    <message>
        <source>tr_toggle_theme</source>
        <translation>Theme toggle</translation>
    </message>
    <message>
        <source>tr_window_advanced_settings</source>
        <translation>Show advanced settings</translation>
    </message>
    <message>
        <source>tr_and</source>
        <translation>and</translation>
    </message>
    <message>
        <source>tr_or</source>
        <translation>or</translation>
    </message>
</context>
<context>
    <name>subroom</name>
    <message>
        <source>tr_join</source>
        <translation>Join</translation>
    </message>
    <message>
        <source>tr_open_room_details</source>
        <translation>Open room information</translation>
    </message>
    <message>
        <source>tr_subroom_format</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>tr_waiting_room</source>
        <translation>Waiting room</translation>
    </message>
</context>
<context>
    <name>tooltip</name>
    <message>
        <source>tr_change_camera_join_state</source>
        <translation>Adjust camera state when joining</translation>
    </message>
    <message>
        <source>tr_create_new_meeting</source>
        <translation>Create new meeting</translation>
    </message>
    <message>
        <source>tr_create_new_room</source>
        <translation>Create new rooms and departments</translation>
    </message>
    <message>
        <source>tr_disable_computer_sound</source>
        <translation>Disable computer sound sharing</translation>
    </message>
    <message>
        <source>tr_enable_computer_sound</source>
        <translation>Enable computer sound sharing</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_off</source>
        <translation>You're joining with your microphone turned off</translation>
    </message>
    <message>
        <source>tr_join_with_microphone_turned_on</source>
        <translation>You're joining with your microphone turned on</translation>
    </message>
    <message>
        <source>tr_no_sound</source>
        <translation>Share without sound</translation>
    </message>
    <message>
        <source>tr_selected_application_and_computer_sound</source>
        <translation>Share sound from the selected application and any other computer sound</translation>
    </message>
    <message>
        <source>tr_selected_application_only_sound</source>
        <translation>Share only the sound from the selected application</translation>
    </message>
    <message>
        <source>tr_selected_computer_sound</source>
        <translation>The sound from all running applications will be shared</translation>
    </message>
    <message>
        <source>tr_test_mic</source>
        <translation>Speak into your microphone. If the volume indicator shows no response, please select a different microphone.</translation>
    </message>
    <message>
        <source>tr_turn_off_microphone</source>
        <translation>Turn off microphone</translation>
    </message>
    <message>
        <source>tr_turn_on_microphone</source>
        <translation>Turn on microphone</translation>
    </message>
    <message>
        <source>tr_close_camera_controls</source>
        <translation>Close camera menu</translation>
    </message>
    <message>
        <source>tr_open_camera_controls</source>
        <translation>Open camera menu</translation>
    </message>
    <message>
        <source>tr_share_screen</source>
        <translation>Share content</translation>
    </message>
    <message>
        <source>tr_end_break</source>
        <translation>End break</translation>
    </message>
    <message>
        <source>tr_take_break</source>
        <translation>Take a break</translation>
    </message>
    <message>
        <source>tr_close_participant_list</source>
        <translation>Close participant list</translation>
    </message>
    <message>
        <source>tr_open_participant_list</source>
        <translation>Open participant list</translation>
    </message>
    <message>
        <source>tr_close_group_chat</source>
        <translation>Close group chat</translation>
    </message>
    <message>
        <source>tr_open_group_chat</source>
        <translation>Open group chat</translation>
    </message>
    <message>
        <source>tr_close_live_transcription</source>
        <translation>Close live transcription</translation>
    </message>
    <message>
        <source>tr_open_live_transcription</source>
        <translation>Open live transcription</translation>
    </message>
    <message>
        <source>tr_close_file_share</source>
        <translation>Close file sharing</translation>
    </message>
    <message>
        <source>tr_open_file_share</source>
        <translation>Open file sharing</translation>
    </message>
    <message>
        <source>tr_close_toolbox</source>
        <translation>Close toolbox</translation>
    </message>
    <message>
        <source>tr_open_toolbox</source>
        <translation>Open toolbox</translation>
    </message>
    <message>
        <source>tr_close_settings</source>
        <translation>Close settings</translation>
    </message>
    <message>
        <source>tr_open_settings</source>
        <translation>Open settings</translation>
    </message>
    <message>
        <source>tr_close_room_list</source>
        <translation>Close room list</translation>
    </message>
    <message>
        <source>tr_open_room_list</source>
        <translation>Open room list</translation>
    </message>
    <message>
        <source>tr_close_secondary_menu</source>
        <translation>Close secondary menu</translation>
    </message>
    <message>
        <source>tr_open_secondary_menu</source>
        <translation>Open secondary menu</translation>
    </message>
    <message>
        <source>tr_room_participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>tr_room_spectators</source>
        <translation>Spectators</translation>
    </message>
    <message>
        <source>tr_show_media_share_popout</source>
        <translation>Show shared content</translation>
    </message>
</context>
<context>
    <name>transcription</name>
    <message>
        <source>tr_current_meeting_language</source>
        <translation>Meeting language</translation>
    </message>
    <message>
        <source>tr_dig_interpreter_active_moderator</source>
        <translation>Digital interpreter is enabled. Please instruct all users to select their own spoken language.</translation>
    </message>
    <message>
        <source>tr_dig_interpreter_active_participant</source>
        <translation>Digital interpreter is now enabled. Make sure you have selected your preferred spoken language.</translation>
    </message>
    <message>
        <source>tr_dig_interpreter_inactive_moderator</source>
        <translation>Press &quot;Start&quot; to enable the digital interpreter in this meeting. For accurate results, everyone should speak in their selected language.</translation>
    </message>
    <message>
        <source>tr_dig_interpreter_inactive_participant</source>
        <translation>Digital interpreter is disabled.</translation>
    </message>
    <message>
        <source>tr_digital_interpreter</source>
        <translation>Digital interpreter</translation>
    </message>
    <message>
        <source>tr_transcription_active_moderator</source>
        <translation>Live transcription is now enabled. For accurate results, everyone should speak in the transcription language.</translation>
    </message>
    <message>
        <source>tr_transcription_active_participant</source>
        <translation>Live transcription is now enabled. Please speak in the selected transcription language.</translation>
    </message>
    <message>
        <source>tr_transcription_inactive_moderator</source>
        <translation>Press &quot;Start&quot; to enable transcription in this meeting. For accurate results, everyone should speak in the transcription language.</translation>
    </message>
    <message>
        <source>tr_transcription_inactive_participant</source>
        <translation>Transcription is disabled.</translation>
    </message>
    <message>
        <source>tr_transcription_translation_unavailable_in_subrooms</source>
        <translation>Transcription is currently not available in breakout groups</translation>
    </message>
    <message>
        <source>tr_translation_active</source>
        <translation>Translation is now enabled in this meeting. Please select the language you prefer.</translation>
    </message>
    <message>
        <source>tr_translation_inactive_moderator</source>
        <translation>Press &quot;Start&quot; to enable translation in this meeting. Participants can then select their preferred language.</translation>
    </message>
    <message>
        <source>tr_translation_inactive_participant</source>
        <translation>Translation is disabled.</translation>
    </message>
    <message>
        <source>tr_translation_options</source>
        <translation>Translation options</translation>
    </message>
    <message>
        <source>tr_transcription_options</source>
        <translation>Transcription options</translation>
    </message>
    <message>
        <source>tr_transcription_stopped</source>
        <translation>Trancription stopped</translation>
    </message>
    <message>
        <source>tr_translation stopped</source>
        <translation>Translation stopped</translation>
    </message>
    <message>
        <source>tr_meeting_language</source>
        <translation>Meeting language</translation>
    </message>
    <message>
        <source>tr_digital_interpreter_languages</source>
        <translation>Digital interpreter languages</translation>
    </message>
    <message>
        <source>tr_translation_languages</source>
        <translation>Translation languages</translation>
    </message>
    <message>
        <source>tr_change_room_spoken_language_control</source>
        <translation>Change transcription language</translation>
    </message>
    <message>
        <source>tr_update_available_languages</source>
        <translation>Update available languages</translation>
    </message>
    <message>
        <source>tr_transcription_type</source>
        <translation>Transcription type</translation>
    </message>
    <message>
        <source>tr_live_transcription</source>
        <translation>Live Transcription and Translation</translation>
    </message>
    <message>
        <source>tr_transcription_control_description</source>
        <translation>Participants use a common transcription language</translation>
    </message>
    <message>
        <source>tr_digital_interpreter_control_description</source>
        <translation>Participants can speak in their individually selected language</translation>
    </message>
    <message>
        <source>tr_transcription_language_control_unavailable_description</source>
        <translation>Ask the room administrator to update the available languages</translation>
    </message>
    <message>
        <source>tr_translation_language</source>
        <translation>Translation language</translation>
    </message>
    <message>
        <source>tr_select_language</source>
        <translation>Select a language</translation>
    </message>
    <message>
        <source>tr_language_unavailable_description_admin</source>
        <translation>Manage the available languages in the settings below</translation>
    </message>
    <message>
        <source>tr_language_unavailable_description_moderator</source>
        <translation>Ask the room administrator to make this language available</translation>
    </message>
    <message>
        <source>tr_your_spoken_language</source>
        <translation>Your spoken language</translation>
    </message>
</context>
<context>
    <name>user</name>
    <message>
        <source>tr_audio_only</source>
        <translation>Audio-only</translation>
    </message>
    <message>
        <source>tr_camera_off</source>
        <translation>Camera is turned off</translation>
    </message>
    <message>
        <source>tr_camera_to_vip</source>
        <translation>Sends the video only to VIPs</translation>
    </message>
    <message>
        <source>tr_guest</source>
        <translation>Guest</translation>
    </message>
    <message>
        <source>tr_left_room</source>
        <translation>Left the room</translation>
    </message>
    <message>
        <source>tr_onbreak</source>
        <translation>Is on a break</translation>
    </message>
    <message>
        <source>tr_timed_out</source>
        <translation>Lost connection</translation>
    </message>
    <message>
        <source>tr_updating</source>
        <translation>Is updating Corvane®</translation>
    </message>
</context>
<context>
    <name>waitingroom</name>
    <message>
        <source>tr_this_person_is_in_support_session</source>
        <translation>The person is currently receiving support or consultation</translation>
    </message>
    <message>
        <source>tr_edit_welcome_text</source>
        <translation>Edit welcome note</translation>
    </message>
    <message>
        <source>tr_join_waiting_users</source>
        <translation>Join waiting participants</translation>
    </message>
    <message>
        <source>tr_waiting_room_description</source>
        <translation>We have informed the moderator that you are waiting</translation>
    </message>
    <message>
        <source>tr_waiting_room_title</source>
        <translation>You are in the waiting room of</translation>
    </message>
    <message>
        <source>tr_waiting_room_context_dialog</source>
        <translation>Waiting room options</translation>
    </message>
    <message>
        <source>tr_waiting_room_empty_disabled_title</source>
        <translation>Waiting room disabled</translation>
    </message>
    <message>
        <source>tr_waiting_room_empty_disabled_description</source>
        <translation>Enable the waiting room to allow moderators to control when participants join.</translation>
    </message>
    <message>
        <source>tr_waiting_room_empty_enabled_title</source>
        <translation>Waiting room enabled</translation>
    </message>
    <message>
        <source>tr_waiting_room_empty_enabled_description</source>
        <translation>Disable the waiting room to allow participants to join directly.</translation>
    </message>
    <message>
        <source>tr_waiting_room_join_empty_title</source>
        <translation>No waiting participants</translation>
    </message>
    <message>
        <source>tr_waiting_room_join_empty_description</source>
        <translation>As soon as a person enters the waiting room, they are displayed here.</translation>
    </message>
    <message>
        <source>tr_about_welcome_text</source>
        <translation>About welcome note</translation>
    </message>
    <message>
        <source>tr_welcome_text_description</source>
        <translation>Personalize waiting room by adding an informative note. Participants will see this note when they enter the waiting room.</translation>
    </message>
    <message>
        <source>tr_welcome_text_placeholder</source>
        <translation>Write welcome note</translation>
    </message>
    <message>
        <source>tr_preview</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>tr_preview_welcome_note_placeholder</source>
        <translation>(Your welcome note will appear here)</translation>
    </message>
</context>
<context>
    <name>app_crash</name>
    <message>
        <source>tr_app_crash_title</source>
        <translation>Corvane Quit Unexpectedly</translation>
    </message>
    <message>
        <source>tr_app_crash_desc</source>
        <translation>To help us identify and fix this issue, please reach out to our support team with a brief description of what you were doing before the crash.
We appreciate your help!</translation>
    </message>
</context>
<context>
    <name>onboarding</name>
    <message>
        <source>tr_welcome_title</source>
        <translation>Welcome to Corvane</translation>
    </message>
    <message>
        <source>tr_welcome_description</source>
        <translation>Personalize your experience before you begin.</translation>
    </message>
</context>
<context>
    <name>update</name>
    <message>
        <source>tr_discover_whats_new</source>
        <translation>Discover what&apos;s new</translation>
    </message>
    <message>
        <source>tr_learn_more_title</source>
        <translation>Learn more about the latest update</translation>
    </message>
    <message>
        <source>tr_loading_news</source>
        <translation>Loading the release notes</translation>
    </message>
    <message>
        <source>tr_release_notes</source>
        <translation>Release notes</translation>
    </message>
    <message>
        <source>tr_update_info_message</source>
        <translation>The new version can be installed
at the next start of Corvane.</translation>
    </message>
    <message>
        <source>tr_update_available</source>
        <translation>New update available</translation>
    </message>
</context>
<context>
    <name>setting_expert</name>
    <message>
        <source>tr_audio_processing</source>
        <translation>Signal processing</translation>
    </message>
    <message>
        <source>tr_audio_processing_description</source>
        <translation>Manual adjustment of the signal processing.</translation>
    </message>
    <message>
        <source>tr_about_audio_processing_text</source>
        <translation>In this menu, professional settings are available, but the default settings are already optimally configured for most cases.</translation>
    </message>
    <message>
        <source>tr_voice_activation_level</source>
        <translation>Voice activation level</translation>
    </message>
    <message>
        <source>tr_voice_activation_level_description</source>
        <translation>The activation level determines at what volume speech is transmitted.</translation>
    </message>
    <message>
        <source>tr_advanced_voice_detection</source>
        <translation>Intelligent speech recognition</translation>
    </message>
    <message>
        <source>tr_advanced_voice_detection_description</source>
        <translation>Smart voice recognition powered by local AI ensures fast, secure microphone activation directly on your device.</translation>
    </message>
    <message>
        <source>tr_enhanced_filtering</source>
        <translation>Enhanced filtering</translation>
    </message>
    <message>
        <source>tr_enhanced_filtering_description</source>
        <translation>Uses a short pre-processing stage for speech recognition, resulting in a slight audio delay. This filtering helps to avoid disruptive activations.</translation>
    </message>
    <message>
        <source>tr_hold</source>
        <translation>Voice hold mode</translation>
    </message>
    <message>
        <source>tr_hold_description</source>
        <translation>Keeps the microphone active for a short time after speaking to avoid unnatural cut-offs, which may slightly extend the transmission.</translation>
    </message>
    <message>
        <source>tr_noise_removal</source>
        <translation>Noise removal</translation>
    </message>
    <message>
        <source>tr_noise_removal_description</source>
        <translation>Removes background noises like keyboard clicks or other disturbances, but in situations like live music audio, it can also suppress desired sounds.</translation>
    </message>
    <message>
        <source>tr_noise_suppression</source>
        <translation>Noise suppression</translation>
    </message>
    <message>
        <source>tr_noise_suppression_description</source>
        <translation>Reduces hum and fan noise, may cause a filtered sound.</translation>
    </message>
    <message>
        <source>tr_echo_cancellation</source>
        <translation>Echo cancellation</translation>
    </message>
    <message>
        <source>tr_echo_cancellation_description</source>
        <translation>Suppresses acoustic echoes in hands-free meetings and open setups like laptop microphones and speakers, as well as unwanted sound transmission between speakers and microphones.</translation>
    </message>
</context>
<context>
    <name>deploychannel</name>
    <message>
        <source>tr_beta</source>
        <translation>Beta</translation>
    </message>
    <message>
        <source>tr_insider</source>
        <translation>Insider</translation>
    </message>
    <message>
        <source>tr_internal</source>
        <translation>Internal</translation>
    </message>
    <message>
        <source>tr_stable</source>
        <translation>Stable</translation>
    </message>
</context>
<context>
    <name>error</name>
    <message>
        <source>tr_text_update_conflict</source>
        <translation>While you were editing, the text was updated by another user. Click &quot;Cancel&quot; to avoid overwriting and review their changes</translation>
    </message>
    <message>
        <source>tr_breaklines_not_allowed</source>
        <translation>Breaklines are not allowed</translation>
    </message>
</context>
<context>
    <name>toolbox</name>
    <message>
        <source>tr_toolbox</source>
        <translation>Toolbox</translation>
    </message>
    <message>
        <source>tr_toolbox_empty_state_description</source>
        <translation>Nothing has been shared yet</translation>
    </message>
    <message>
        <source>tr_open</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>tr_edit</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>tr_delete</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>tr_external_tool</source>
        <translation>External tool</translation>
    </message>
    <message>
        <source>tr_whiteboard</source>
        <translation>Whiteboard</translation>
    </message>
    <message>
        <source>tr_poll</source>
        <translation>Poll / Vote</translation>
    </message>
</context>
<context>
    <name>window</name>
    <message>
        <source>tr_name_audio_device_options</source>
        <translation>Selection for audio devices</translation>
    </message>
    <message>
        <source>tr_name_camera_share_options</source>
        <translation>Options for sharing the camera</translation>
    </message>
    <message>
        <source>tr_name_camera_device_options</source>
        <translation>Selection for camera devices</translation>
    </message>
    <message>
        <source>tr_name_media_share_options</source>
        <translation>Media share menu</translation>
    </message>
    <message>
        <source>tr_name_reaction_options</source>
        <translation>Reaction options</translation>
    </message>
    <message>
        <source>tr_name_select_shared_media</source>
        <translation>Selection for shared content</translation>
    </message>
</context>
</TS>
