# Decoder results: the result document, its rows and the byte-view rules, headless.
corvana_add_test(resultxml_test SOURCES resultxml_test.cpp LIBS results_engine)
corvana_add_test(resultoutput_test SOURCES resultoutput_test.cpp LIBS results_engine)

# The result viewer windows, and result viewer programs started for real.
add_executable(viewer_recorder viewer_recorder.cpp)
corvana_add_test(fr_xmlviewer_test SOURCES fr_xmlviewer_test.cpp LIBS plugins corvana_scripted_msgdialog Qt6::Test GUI)
if(TARGET fr_xmlviewer_test)
    add_dependencies(fr_xmlviewer_test viewer_recorder)
    target_compile_definitions(fr_xmlviewer_test PRIVATE
        VIEWER_RECORDER="$<TARGET_FILE:viewer_recorder>"
        CORVANA_SCREENSHOT_DIR="${CMAKE_BINARY_DIR}/screenshots/plugins")
endif()
