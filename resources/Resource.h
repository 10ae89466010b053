#pragma once

// Shared with the resource compiler, hence macros. The numbers are fixed: language libraries rely on them.

// clang-format off
#define IDI_MAIN_ICON                       128

#define IDD_VELQUIST_DIALOG                 102
#define IDC_TEST_LIST                       1001
#define IDC_RUN_TESTS                       1002
#define IDC_HELP_LINK                       1003

#define IDD_DLG_PREFERENCES                 1004
#define IDC_LOG_FOLDER                      1004
#define IDC_BROWSE                          10037

#define ID_FILE_SETTINGS                    34001
#define ID_HELP_VELQUIST                    34005

// The test list
#define IDS_COLUMN_NAME                     1000
#define IDS_COLUMN_RESULT                   1001
#define IDS_COLUMN_SUMMARY                  1002
#define IDS_HARDWARE_TEST                   1003
#define IDS_DRIVER_TEST                     1004
#define IDS_RADIO_TEST                      1005
#define IDS_SCAN_TEST                       1006
#define IDS_ASSOCIATION_TEST                1007
#define IDS_AUTHENTICATION_TEST             1008
#define IDS_SIGNAL_TEST                     1082
#define IDS_PING_TEST                       1009
#define IDS_HARDWARE_TIP                    1058
#define IDS_DRIVER_TIP                      1059
#define IDS_RADIO_TIP                       1060
#define IDS_SCAN_TIP                        1061
#define IDS_ASSOCIATION_TIP                 1062
#define IDS_AUTHENTICATION_TIP              1063
#define IDS_SIGNAL_TIP                      1083
#define IDS_PING_TIP                        1064

// Results
#define IDS_PASSED                          1013
#define IDS_FAILED                          1014
#define IDS_QUEUED                          1015
#define IDS_NOT_RUN                         1016
#define IDS_RUNNING                         1017

// Buttons, menus and messages
#define IDS_RUN_TESTS                       1010
#define IDS_STOP_TESTS                      1011
#define IDS_RUN_TESTS_TIP                   1065
#define IDS_STOP_TESTS_TIP                  1066
#define IDS_HELP_TIP                        1067
#define IDS_MENU_FILE                       1053
#define IDS_MENU_SETTINGS                   1054
#define IDS_MENU_HELP                       1056
#define IDS_MENU_TOOL_HELP                  1057
#define IDS_TOOL_NAME                       1071
#define IDS_NO_TEST_SELECTED                1012
#define IDS_BROWSE_TITLE                    1055
#define IDS_LOG_FOLDER_UNWRITABLE           1119

// Hardware and driver tests
#define IDS_HARDWARE_ENABLED                1037
#define IDS_HARDWARE_NOT_PRESENT            1038
#define IDS_HARDWARE_DISABLED               1039
#define IDS_HARDWARE_NOT_BOUND              1040
#define IDS_ADMINISTRATOR_REQUIRED          1117
#define IDS_ADAPTER_DISABLED_OR_UNINSTALLED 1118
#define IDS_DRIVER_UNSUPPORTED              1120
#define IDS_DRIVER_LOADED                   1044
#define IDS_DRIVER_VERSION_MISMATCH         1045
#define IDS_DRIVER_VERSION                  1046
#define IDS_DRIVER_FILE_MISSING             1047
#define IDS_DRIVER_STATUS_FAILURE           1048

// Radio test
#define IDS_HARDWARE_RADIO_OFF              1019
#define IDS_SOFTWARE_RADIO_OFF              1020
#define IDS_RADIO_ON                        1021
#define IDS_RADIO_STATUS_FAILURE            1022

// Scan test
#define IDS_NETWORKS_AVAILABLE              1023
#define IDS_ONE_NETWORK_AVAILABLE           1068
#define IDS_NO_NETWORKS_AVAILABLE           1069
#define IDS_SCAN_STATUS_FAILURE             1024
#define IDS_TRUE                            1074
#define IDS_FALSE                           1075
#define IDS_BAND_A                          1076
#define IDS_BAND_B                          1077
#define IDS_BAND_G                          1078
#define IDS_UNKNOWN                         1079
#define IDS_MODE_INFRASTRUCTURE             1080
#define IDS_MODE_AD_HOC                     1081

// Association and authentication tests
#define IDS_ASSOCIATED                      1025
#define IDS_NOT_ASSOCIATED                  1026
#define IDS_ASSOCIATION_STATUS_FAILURE      1027
#define IDS_NOT_AVAILABLE                   1122
#define IDS_AUTHENTICATED                   1041
#define IDS_NOT_AUTHENTICATED               1042
#define IDS_AUTHENTICATION_STATUS_FAILURE   1043
#define IDS_AUTHENTICATION_NOT_REQUIRED     1070
#define IDS_ADAPTER_NOT_CONTROLLED          1121

// Signal test
#define IDS_SIGNAL_STATUS_FAILURE           1084
#define IDS_SIGNAL_EXCELLENT                1085
#define IDS_SIGNAL_VERY_GOOD                1086
#define IDS_SIGNAL_POOR                     1087
#define IDS_SIGNAL_QUALITY                  1088

// Ping test
#define IDS_PING_STATUS_FAILURE             1036
#define IDS_TARGET_GATEWAY                  1089
#define IDS_TARGET_DNS                      1090
#define IDS_TARGET_DHCP                     1091
#define IDS_TARGET_ACCESS_POINT             1092
#define IDS_RESPONSE                        1094
#define IDS_NO_RESPONSE                     1095
#define IDS_INVALID_IN_AD_HOC_MODE          1126

// The log
#define IDS_EVENT_SOURCE                    1018
#define IDS_LOG_HARDWARE_TEST               1108
#define IDS_LOG_DRIVER_TEST                 1096
#define IDS_LOG_RADIO_TEST                  1100
#define IDS_LOG_SCAN_TEST                   1102
#define IDS_LOG_ASSOCIATION_TEST            1104
#define IDS_LOG_AUTHENTICATION_TEST         1105
#define IDS_LOG_SIGNAL_TEST                 1106
#define IDS_LOG_PING_TEST                   1098
#define IDS_LOG_RESULT                      1101
#define IDS_LOG_SUMMARY                     1097
#define IDS_LOG_ADDITIONAL_INFO             1109
#define IDS_LOG_SCAN_ENTRY                  1103
#define IDS_LIST_SEPARATOR                  1093
#define IDS_BLANK                           1099
#define IDS_LOG_COLUMN_EVENT                1110
#define IDS_LOG_COLUMN_SOURCE               1111
#define IDS_LOG_COLUMN_TIME                 1112
#define IDS_LOG_COLUMN_SEVERITY             1113
#define IDS_LOG_COLUMN_DOMAIN               1114
#define IDS_LOG_COLUMN_USER                 1115
#define IDS_LOG_COLUMN_DESCRIPTION          1116

// Read by programs: the same in every language
#define IDS_DRIVER_PATH                     1049
#define IDS_VALUE_LOG_FOLDER                1050
#define IDS_VALUE_SELECTED_TESTS            1051
#define IDS_LOG_FILE_NAME                   1052
#define IDS_HELP_TOPIC                      1072
#define IDS_MAC_ADDRESS                     1073
// clang-format on
