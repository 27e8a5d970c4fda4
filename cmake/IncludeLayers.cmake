# Each top folder names the folders its sources may include (corvana_folder(MAY_INCLUDE ...) at
# the top of its CMakeLists.txt). The build checks every include of a project folder against
# that list and fails on any other, so no folder reaches up into one above it.
set(CORVANA_INCLUDE_LAYERS_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/CheckIncludeLayers.cmake)

function(corvana_folder)
    cmake_parse_arguments(arg "" "" "MAY_INCLUDE" ${ARGN})
    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/[a-z]*)
    set(folders "")
    foreach(entry IN LISTS entries)
        if(IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${entry})
            list(APPEND folders ${entry})
        endif()
    endforeach()
    set(stamp ${CMAKE_BINARY_DIR}/include-layers/${folder}.checked)
    set(allowed ${folder} ${arg_MAY_INCLUDE})
    list(JOIN allowed "," allowed)
    string(REPLACE ";" "," known "${folders}")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DFOLDER=${folder} -DALLOWED=${allowed} -DKNOWN=${known}
                -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DSTAMP=${stamp} -P ${CORVANA_INCLUDE_LAYERS_SCRIPT}
        DEPENDS ${sources} ${CORVANA_INCLUDE_LAYERS_SCRIPT}
        COMMENT "Checking what ${folder}/ includes"
        VERBATIM)
    add_custom_target(include_layers_${folder} ALL DEPENDS ${stamp})
endfunction()
