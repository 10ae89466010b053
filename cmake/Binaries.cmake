# Binaries are built into the folders that they are installed in, so that tests can use them in place.
set(STAGE ${PROJECT_BINARY_DIR}/stage)
set(STAGE_COMMON ${STAGE}/Common/Kovra/Tessmor)
set(STAGE_BIN ${STAGE}/Wireless/Bin)
set(STAGE_SIMULATOR ${STAGE}/Simulator) # Never installed.

# stage_binary(<target> <folder> <description> [<version>]): puts it there, with a version resource.
function(stage_binary target folder description)
    set(version ${PROJECT_VERSION})
    if(ARGN)
        set(version ${ARGN})
    endif()
    string(REPLACE . , numbers ${version})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL EXECUTABLE)
        set(file_type VFT_APP)
    else()
        set(file_type VFT_DLL)
    endif()
    configure_file(${PROJECT_SOURCE_DIR}/resources/Version.rc.in ${target}Version.rc @ONLY)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/${target}Version.rc)
    set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${folder} RUNTIME_OUTPUT_DIRECTORY ${folder})
endfunction()

# add_resource_only(<target> <source>...): a library without code or an entry point.
function(add_resource_only target)
    add_library(${target} MODULE ${ARGN})
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
    target_link_options(${target} PRIVATE -nostdlib LINKER:--entry=0)
endfunction()

function(add_resource_library target folder description)
    add_resource_only(${target} ${ARGN})
    stage_binary(${target} ${folder} ${description})
endfunction()
