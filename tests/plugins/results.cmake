# Decoder results: the result document, its rows and the byte-view rules, headless.
corvana_add_test(resultxml_test SOURCES resultxml_test.cpp LIBS results_engine)
corvana_add_test(resultoutput_test SOURCES resultoutput_test.cpp LIBS results_engine)
