# Checks the generated qmldir of the root module against the module's types:
# every component at 254.0, mapped to its document of the same name, and
# nothing else; the singletons are native types, each exported at 254.0 in the
# module's type description beside the qmldir.
#   cmake -DQMLDIR=<build>/qml/Zentra/qmldir -P module_types.cmake
set(components
    AFIInsight BaseContentStructure BaseExpandable BaseListItem BasePushView CRTShaderEffect ColorOverlay
    ColumnSection ControlIndicatorIcon ControlIndicatorSwitch ControlRow Crosshair DebugRectangle DialogLoader
    Divider DropShadow ExclusiveActiveItemGroup FPS Flickable FlickableHelper FlickableItemLoader Flow
    FramelessWindowResizeHelper GeometryDebugOverlay GradientControlBackground Icon ItemGrid ListItemColumn
    ListItemSingleLine ListItemTwoLine ListView Mask MaskShaderEffect MobileDeviceUtils Mousetrap
    NativeTextContextMenu NotificationChip Object ObjectModelLoader OpacityMask OverlayAFI OverlayFPS
    OverlayItemLoader Panel RichText SVG SafeArea ScreenBreakpointHelper SelectableText Shortcut StackView Text
    TextEdit TextInput VideoShaderEffect ViewController ZentraQA ZentraWindowBase)
set(singletons
    LayoutTypes Platform ScreenBreakpoints ShortcutGlobals SystemFont Utils ZentraConfig ZentraDebug
    ZentraViewState)

list(LENGTH components component_count)
list(LENGTH singletons singleton_count)
if(NOT component_count EQUAL 58 OR NOT singleton_count EQUAL 9)
    message(FATAL_ERROR "the expected lists hold ${component_count} components and ${singleton_count} singletons")
endif()

set(expected "")
foreach(type IN LISTS components)
    list(APPEND expected "${type} 254.0 ${type}.qml")
endforeach()

file(STRINGS "${QMLDIR}" lines REGEX "\\.qml$")
set(missing ${expected})
list(REMOVE_ITEM missing ${lines})
set(extra ${lines})
list(REMOVE_ITEM extra ${expected})
if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "qmldir ${QMLDIR}\nmissing:\n  ${missing}\nnot expected:\n  ${extra}")
endif()
get_filename_component(module_dir "${QMLDIR}" DIRECTORY)
file(READ "${module_dir}/zentra.qmltypes" types)
foreach(type IN LISTS singletons)
    # The export, then within the same component the singleton mark.
    if(NOT types MATCHES "exports: \\[\"Zentra/${type} 254\\.0\"\\]\n[^}]*isSingleton: true")
        message(FATAL_ERROR "no native singleton ${type} at 254.0 in ${module_dir}/zentra.qmltypes")
    endif()
endforeach()
message(STATUS "${component_count} components and ${singleton_count} singletons at 254.0")
