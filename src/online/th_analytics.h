#pragma once

// Hands named events to the analytics service on the Java side. It keeps the installation's identity and the
// puzzles finished lately in a small file, and sends a summary of them twice a day at most.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// What the game server and the analytics call Android.
inline constexpr int kPlatformNumber = 2;

struct THAnalyticsCompletedPuzzle {
  int pack = 0;
  int pic = 0;
  int pieces = 0;
  int rotate = 0;  // 0 or 1
  int64_t ts = 0;
  int h1 = 0;        // picture hints used
  int h2 = 0;        // square hints
  int h3 = 0;        // random hints
  float timer = 0;   // seconds
  int sizeCode = 0;  // the piece option, 1 to 5
};

class THAnalytics {
 public:
  static THAnalytics* GetInstance();

  // Both say whether there was a store to load.
  bool Init();
  bool Load();
  void Save() const;

  // Asked of the Java side each time.
  std::string GetUniqueId() const;
  std::string GetLangCode() const;

  void SetPushToken(const std::string& token);
  // Ignores the placeholder that a device gives when the player has opted out.
  void SetAdvId(const std::string& id);

  void AddCompletedPuzzle(int pack, int pic, int pieces, int rotate, int h1, int h2, int h3, float timer,
                          int64_t ts, int sizeCode);
  // Sends the summary when it is due.
  void AppGoesToBackground();
  void SendData();
  void YandexSendEvent(const std::string& name, std::map<std::string, std::string> params) const;

  std::string uid;
  std::string pushToken;
  std::string advId;
  std::string langCode;
  int64_t prevSendTs = 0;  // of the last summary

 private:
  std::string MakeSummary() const;

  static inline THAnalytics* m_instance = nullptr;

  std::vector<THAnalyticsCompletedPuzzle> completed;
};
