include(GoogleTest)

# corvana_add_test(<name> SOURCES ... [LIBS ...] [GUI] [X11] [VERSION_INFO <file version>])
#   Headless tests link GoogleTest's own main; GUI tests link the shared main that creates a
#   QApplication (offscreen unless QT_QPA_PLATFORM says otherwise). X11 tests carry the ctest
#   label "x11" and run one at a time under Xvfb. The sanitizer build registers headless tests only.
#   VERSION_INFO gives the test program built-in version strings with that file version
#   (description and original file name: the test's name); without it the program has none.
function(corvana_add_test name)
    cmake_parse_arguments(ARG "GUI;X11" "VERSION_INFO" "SOURCES;LIBS" ${ARGN})
    if(CORVANA_SANITIZE AND (ARG_GUI OR ARG_X11))
        return()
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gmock)
    if(DEFINED ARG_VERSION_INFO)
        corvana_version_info(${name} DESCRIPTION "${name}" ORIGINAL_FILENAME "${name}"
            VERSION "${ARG_VERSION_INFO}")
    endif()
    if(ARG_GUI OR ARG_X11)
        target_link_libraries(${name} PRIVATE corvana_gui_test_main)
    else()
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set(labels headless)
    set(serial FALSE)
    if(ARG_GUI)
        set(labels gui)
    endif()
    if(ARG_X11)
        # One X server serves the whole run: tests that type or focus windows must not overlap.
        set(labels x11)
        set(serial TRUE)
    endif()
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${labels}" TIMEOUT 120 RUN_SERIAL ${serial})
endfunction()
