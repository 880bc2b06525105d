# Precompiled headers. Most of a file's compile time is parsing the standard library's and Qt's
# headers, which every file includes again; two targets precompile them once, and every target
# of the given folders uses one of them: the one with Qt's widgets where the target links them,
# the standard library's elsewhere (the core stays free of Qt). A target's files still include
# what they use, so each compiles without the precompiled header as well.

set(Q4_PCH_STD <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
    <string> <string_view> <utility> <vector>)
set(Q4_PCH_WIDGETS ${Q4_PCH_STD} <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog>
    <QGridLayout> <QGroupBox> <QHBoxLayout> <QLabel> <QLineEdit> <QPushButton> <QVBoxLayout>)

function(q4_add_pch_targets)
    file(WRITE ${CMAKE_BINARY_DIR}/q4_pch.cpp "// The file the precompiled headers are built with.\n")
    add_library(q4_pch_std STATIC ${CMAKE_BINARY_DIR}/q4_pch.cpp)
    set_target_properties(q4_pch_std PROPERTIES AUTOMOC OFF)
    target_precompile_headers(q4_pch_std PRIVATE ${Q4_PCH_STD})
    add_library(q4_pch_widgets STATIC ${CMAKE_BINARY_DIR}/q4_pch.cpp)
    set_target_properties(q4_pch_widgets PROPERTIES AUTOMOC OFF)
    target_link_libraries(q4_pch_widgets PRIVATE Qt6::Widgets)
    target_precompile_headers(q4_pch_widgets PRIVATE ${Q4_PCH_WIDGETS})
endfunction()

# True in `out` when the target compiles with the library's flags: it links the library, or
# a target that passes it on.
function(q4_links_to target library out)
    set(seen "")
    set(todo ${target})
    set(found FALSE)
    while(todo)
        list(POP_FRONT todo t)
        # A private link ($<LINK_ONLY:...>) gives the target none of the library's compile flags.
        if(t MATCHES "^\\$<")
            continue()
        endif()
        if(t STREQUAL library)
            set(found TRUE)
            break()
        endif()
        if(NOT TARGET ${t} OR t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        get_target_property(aliased ${t} ALIASED_TARGET)
        if(aliased)
            list(APPEND todo ${aliased})
        endif()
        get_target_property(type ${t} TYPE)
        if(t STREQUAL target AND NOT type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(links ${t} LINK_LIBRARIES)
            if(links)
                list(APPEND todo ${links})
            endif()
        endif()
        get_target_property(ilinks ${t} INTERFACE_LINK_LIBRARIES)
        if(ilinks)
            list(APPEND todo ${ilinks})
        endif()
    endwhile()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

function(q4_targets_in dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        q4_targets_in(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} ${targets} PARENT_SCOPE)
endfunction()

# Every compiled target of the folders uses one of the two precompiled header sets. Targets that
# reach Qt but not its widgets, and those with a pkg-config package, compile as they are.
function(q4_use_precompiled_headers)
    foreach(dir IN LISTS ARGN)
        q4_targets_in(${dir} targets)
        foreach(t IN LISTS targets)
            get_target_property(type ${t} TYPE)
            if(NOT type MATCHES "^(STATIC_LIBRARY|EXECUTABLE|OBJECT_LIBRARY)$")
                continue()
            endif()
            # A package found through pkg-config brings compile flags of its own (-pthread), under
            # which the precompiled headers would not be used.
            get_target_property(links ${t} LINK_LIBRARIES)
            if(links MATCHES "PkgConfig::")
                continue()
            endif()
            q4_links_to(${t} Qt6::Widgets widgets)
            q4_links_to(${t} Qt6::Core qt)
            if(widgets)
                target_precompile_headers(${t} REUSE_FROM q4_pch_widgets)
            elseif(NOT qt)
                target_precompile_headers(${t} REUSE_FROM q4_pch_std)
            endif()
        endforeach()
    endforeach()
endfunction()
